// What a key press on an SDL window amounts to for the program.
#pragma once

#include <SDL.h>

#include "host/key_press.h"

namespace desktop {

// The key's virtual-key code, 0 for a key the platform has no code for here:
// by its symbol, or by its place where the layout puts a letter of another
// script on a letter key; then the platform's rule for the modifiers held.
host::KeyPress keyPress(const SDL_Keysym& key);

// F11, the host's own key, as on other desktop programs: the main window full
// screen and back. The game has no use for it, and never sees it.
bool asksForFullScreen(const SDL_Keysym& key);

}  // namespace desktop
