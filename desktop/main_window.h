// The SDL window that shows the program's main window: made the first time
// the program shows it, placed where the program placed it, titled as it is,
// its client area drawn pixel for pixel from the layer's surface at the
// host's scale. Made full screen, by F11 or by the window manager, the
// picture stands centred on black at the largest whole scale that fits.
#pragma once

#include <windows.h>

#include <optional>

#include "desktop/sdl_handles.h"
#include "host/main_window_view.h"

namespace desktop {

class MainWindow {
public:
    // The layer's screen is the primary display, whose top-left pixel stands
    // at screenOrigin on SDL's desktop of every display; each of the layer's
    // pixels is scale × scale of the desktop's (desktop/scale.h).
    MainWindow(SDL_Point screenOrigin, int scale);

    // Brings the screen in line with the layer's main window: the SDL window
    // is made, shown, hidden, moved or resized as the program did to its own,
    // and shows the picture as the program last drew it.
    void follow();

    // Shows the whole picture again, as the program last drew it, when the
    // window has been uncovered or resized and the program is not to be told.
    void presentAll();

    // Gives the keyboard to the window again, as the platform activates a box's
    // owner when the box closes.
    void takeFocus();

    // F11's: the window full screen on its monitor, or back as it was. A
    // refusal is said in one line and the game goes on.
    void toggleFullScreen();

    // Where the window stands on SDL's desktop while it is shown.
    std::optional<SDL_Rect> shownArea() const;

    // SDL's id of the window, 0 while there is none.
    Uint32 id() const;

private:
    void make();
    void present(const RECT& drawn);
    SDL_Point place() const;  // the client area's top-left pixel on the desktop

    SDL_Point screenOrigin;
    int scale;
    host::MainWindowView view;
    WindowHandle window;
    SDL_Point surfaceSize{};  // of the surface last drawn on: a new size is painted black first
};

}  // namespace desktop
