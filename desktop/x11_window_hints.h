// What the window manager is told about the program's windows on X11, so that
// they behave as the platform's own: the window class the desktop entry names,
// the caption as text in WM_NAME, the client area standing where the program
// put it, and the buttons and functions of the window's style. Each is set
// before the window is first shown. On another video driver nothing is done.
#pragma once

#include <SDL.h>

namespace desktop {

// The main window's style: a minimize button, no maximize button, no sizing border.
void describeMainWindow(SDL_Window* window);

// A message box: a modal dialog with a close button only.
void describeBox(SDL_Window* window);

}  // namespace desktop
