// What the program does when the X server refuses a request or goes away.
// Xlib's own handlers end the program with five lines about the request; the
// program's say in one line what happened and end it with exit code 1, or
// let the error pass when the window it names is one the program destroyed
// (desktop/x11_error_rule.h). An extension the server lacks is no error: SDL
// asks for each it can use and does without the rest (the host reads the
// Xinerama heads itself where RandR is missing), so Xlib's line for each,
// `extension "RANDR" missing`, is not printed.
#pragma once

#include <SDL.h>

namespace desktop {

// Xlib keeps one pair of handlers for every connection, SDL's included. SDL
// installs a handler of its own as its video starts, and any it sets for a
// moment later it takes back again; as its video ends it puts back the one it
// found at the start, before it closes its connections, which reads the
// errors the server had still to send (one for a window destroyed on the way
// out among them). So these are installed before the video starts, for SDL to
// find and put back, and again once it has started, before any window is
// made. On another video driver they are never called.
void handleX11Errors();

// Called just before the window is destroyed.
void noteWindowDestroyed(SDL_Window* window);

}  // namespace desktop
