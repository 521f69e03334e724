// What the window manager is told about the program's windows on X11, so that
// they behave as the platform's own: the window class the desktop entry names,
// the caption as text in WM_NAME, the client area standing where the program
// put it, the buttons and functions of the window's style, and the icon. Each
// is set before the window is first shown. On another video driver nothing is
// done.
#pragma once

#include <SDL.h>

namespace desktop {

enum class WindowKind {
    mainWindow,  // a minimize button, no maximize button, no sizing border
    messageBox,  // a modal dialog with a close button only
};

void describeWindow(SDL_Window* window, WindowKind kind);

}  // namespace desktop
