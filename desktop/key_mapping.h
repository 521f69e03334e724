// What a key press on an SDL window amounts to for the program.
#pragma once

#include <SDL.h>

#include "host/key_press.h"

namespace desktop {

// The key's virtual-key code, 0 for a key the platform has no code for here;
// then the platform's rule for the modifiers held.
host::KeyPress keyPress(const SDL_Keysym& key);

}  // namespace desktop
