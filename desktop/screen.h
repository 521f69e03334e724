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

    // Gives the layer the screen: the primary display, the first of the
    // monitors, in the game's pixels at the scale (SM_CXSCREEN and
    // SM_CYSCREEN are its size divided by the scale). The monitors are
    // SDL's displays unless the Xinerama heads read at start-up take their
    // place (desktop/monitors.h). SDL's video and SDL_ttf have been started,
    // and the font opened at the scale.
    Screen(std::unique_ptr<SdlLibraries> libraries, FontHandle font, std::vector<SDL_Rect> heads, int scale);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    MainWindow& mainWindow() { return main; }

    // The box opens in front, with the keyboard, centred on the monitor of
    // the main window when that owns it and is shown, and stays above it;
    // centred on the primary display otherwise.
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
    std::vector<SDL_Rect> heads;
    int scale;
    MainWindow main;
    std::vector<OpenBox> boxes;  // the innermost last
};

// The monitors as SDL sees them now, the Xinerama heads read at start-up
// taking the place of SDL's one display where they are its parts
// (desktop/monitors.h): the primary first.
std::vector<SDL_Rect> monitorsNow(const std::vector<SDL_Rect>& heads);

// The SDL window an event is for; 0 for events of no window.
Uint32 windowOf(const SDL_Event& event);

}  // namespace desktop
