// A replay on the desktop (host/replay_pacer.h): the screen of a game, with
// no handlers of its own, since the player gives the layer its input. The
// viewer's keys, clicks and gamepads do nothing but F11, full screen and back;
// the close button or Alt+F4 on any of the replay's windows stops it. An
// uncovered or resized window is drawn again from what the program last drew,
// without telling the program.
#pragma once

#include <memory>
#include <string>

#include "desktop/screen.h"
#include "host/replay_pacer.h"

namespace desktop {

class ReplayView : public host::ReplayScreen {
public:
    explicit ReplayView(std::unique_ptr<Screen> screen);

    std::int64_t wallNow() override;
    void show() override;
    void openBox(const headless::MessageBoxRecord& box) override;
    void closeBox() override;
    // On standard error, as the program's other lines that are no outcome.
    void sayInPassing(const std::string& sentence) override;
    bool viewerClosed(int timeoutMs) override;

private:
    bool closes(const SDL_Event& event);
    void drawAgain(const SDL_WindowEvent& event);

    std::unique_ptr<Screen> screen;
};

}  // namespace desktop
