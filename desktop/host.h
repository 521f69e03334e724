// The desktop host: the headless layer given a real screen, keyboard, gamepads
// and time, through the host loop (host/host_loop.h). What is the desktop's
// own is SDL's: the main window and each message box shown as a window of its
// own, SDL's ticks for the wall clock, and SDL's events turned into the loop's
// and the layer's: keys typed in the main window, the close button, windows
// to paint again, clicks and keys in a box's window, gamepads' buttons.
#pragma once

#include <SDL.h>

#include <memory>

#include "desktop/gamepads.h"
#include "desktop/screen.h"
#include "headless/control.h"
#include "host/host_loop.h"

namespace desktop {

class Host : private host::GameScreen {
public:
    // Installs the layer's idle and message-box handlers; the destructor takes
    // them away.
    explicit Host(std::unique_ptr<Screen> screen);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

private:
    std::int64_t wallNow() override;
    void show() override;
    void openBox(const headless::MessageBoxRecord& box) override;
    void closeBox() override;
    bool boxAnswered() override;
    void answerBox() override;
    // Sleeps in SDL until the next event or the time, or until the gamepads
    // are to be looked at, so the program costs nothing while it waits.
    bool waitForEvent(std::optional<std::int64_t> sleepMs) override;
    bool handleEvent() override;

    bool handleMainWindowEvent(const SDL_WindowEvent& event);

    std::unique_ptr<Screen> screen;  // ended last
    Gamepads pads;
    SDL_Event event{};               // what the last wait brought
    host::HostLoop loop;             // taken away first
};

}  // namespace desktop
