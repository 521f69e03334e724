// Raising a window and giving it the keyboard, as the platform activates a
// window. On X11 the window manager is asked with _NET_ACTIVE_WINDOW, stamped
// with the time of the last event the X server sent the program: window
// managers weigh that time against what the player did since, and mutter
// warns of a stamp of 0, which SDL sends for a window that has had no key or
// click of its own yet, as every new box. Other drivers get SDL's own calls.
#pragma once

#include <SDL.h>

namespace desktop {

// Starts noting the X server's event times; called once SDL's video has started.
void noteEventTimes();

void activate(SDL_Window* window);

}  // namespace desktop
