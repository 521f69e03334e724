// What the desktop shows of the program, in a game and in a replay alike: the
// main window following the program's, and its message boxes, each a window
// of its own; and SDL with the boxes' font, from start-up to the end.
#pragma once

#include <memory>
#include <vector>

#include "desktop/box_window.h"
#include "desktop/main_window.h"
#include "desktop/sdl_handles.h"
#include "headless/control.h"

namespace desktop {

class Screen {
public:
    struct OpenBox {
        std::unique_ptr<BoxWindow> window;
        bool owned;  // by the main window, which the box then disables
    };

    // Gives the layer the screen, SDL's primary display (SM_CXSCREEN and
    // SM_CYSCREEN are its size). SDL's video and SDL_ttf have been started.
    Screen(std::unique_ptr<SdlLibraries> libraries, FontHandle font, const SDL_Rect& screen);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    MainWindow& mainWindow() { return main; }

    // The box opens in front, with the keyboard, and stays above the main
    // window when that owns it.
    BoxWindow& openBox(const headless::MessageBoxRecord& record);
    // The innermost box closes; the keyboard goes back to the box under it,
    // or to the main window, as the platform activates a box's owner.
    void closeBox();
    // Null while no box is open.
    const OpenBox* innermostBox() const;
    // The open box whose SDL window has the id; null for none.
    BoxWindow* box(Uint32 windowId) const;

private:
    std::unique_ptr<SdlLibraries> libraries;  // ended last
    FontHandle font;
    MainWindow main;
    std::vector<OpenBox> boxes;  // the innermost last
};

// The SDL window an event is for; 0 for events of no window.
Uint32 windowOf(const SDL_Event& event);

}  // namespace desktop
