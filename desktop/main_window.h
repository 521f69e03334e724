// The SDL window that shows the program's main window: made the first time
// the program shows it, placed where the program placed it, titled as it is,
// its client area drawn pixel for pixel from the layer's surface.
#pragma once

#include <windows.h>

#include "desktop/sdl_handles.h"
#include "host/main_window_view.h"

namespace desktop {

class MainWindow {
public:
    // The layer's screen is the primary display, whose top-left pixel stands
    // at screenOrigin on SDL's desktop of every display.
    explicit MainWindow(SDL_Point screenOrigin);

    // Brings the screen in line with the layer's main window: the SDL window
    // is made, shown, hidden, moved or resized as the program did to its own,
    // and shows the picture as the program last drew it.
    void follow();

    // Shows the whole picture again, as the program last drew it, when the
    // window has been uncovered and the program is not to be told.
    void presentAll();

    // Gives the keyboard to the window again, as the platform activates a box's
    // owner when the box closes.
    void takeFocus();

    // SDL's id of the window, 0 while there is none.
    Uint32 id() const;

private:
    void make();
    void present(const RECT& drawn);
    SDL_Point place() const;  // the client area's top-left pixel on the desktop

    SDL_Point screenOrigin;
    host::MainWindowView view;
    WindowHandle window;
};

}  // namespace desktop
