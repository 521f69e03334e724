// The monitors the host places windows on, as rectangles of SDL's desktop,
// and where on them a window goes. Plain rectangles, without a display.
#pragma once

#include <SDL.h>

#include <vector>

namespace desktop {

// SDL's displays, the primary first; or, where SDL sees one display that is
// the union of two or more of the X server's Xinerama heads (Xinerama without
// RandR, which SDL does not read), those heads, head 0 the primary.
std::vector<SDL_Rect> monitorsOf(const std::vector<SDL_Rect>& displays, const std::vector<SDL_Rect>& heads);

// The monitor a window is on, as SDL_GetWindowDisplayIndex finds it: the first
// that holds the window's centre, else the one nearest to it. Monitors is not
// empty.
const SDL_Rect& monitorUnder(const std::vector<SDL_Rect>& monitors, const SDL_Rect& window);

// The top-left corner of a window of the size centred on the monitor: half
// the spare width and height in from its edges.
SDL_Point centredOn(const SDL_Rect& monitor, int width, int height);

}  // namespace desktop
