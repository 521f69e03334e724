// What a key press on an SDL window amounts to for the program.
#pragma once

#include <SDL.h>

#include "host/key_press.h"

namespace desktop {

// The key's virtual-key code, 0 for a key the platform has no code for here;
// then the platform's rule for the modifiers held. A layout with Latin
// letters names its keys by their symbols, as the platform's own layouts do
// (AZERTY's A is A, its comma where a US keyboard has M no letter); a layout
// of another script alone (Cyrillic, Greek...) names its letter keys by
// their place on a US keyboard, as the platform's do, so the game's letters
// play under every layout, and so does a Latin layout a letter key that
// shows a letter past ASCII. SDL itself gives the digit row its digits under
// every layout.
host::KeyPress keyPress(const SDL_Keysym& key, bool latinLayout);

// The same, for the layout SDL has now.
host::KeyPress keyPress(const SDL_Keysym& key);

// Whether the layout SDL has now puts a Latin letter on any letter key.
bool layoutHasLatinLetters();

// F11, the host's own key, as on other desktop programs: the main window full
// screen and back. The game has no use for it, and never sees it.
bool asksForFullScreen(const SDL_Keysym& key);

}  // namespace desktop
