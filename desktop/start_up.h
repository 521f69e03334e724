// Starting the desktop, or saying in one line on stderr why it cannot start:
// no display, SDL or SDL_ttf failing, no font for the boxes' Chinese.
#pragma once

#include <memory>

#include "desktop/host.h"
#include "desktop/screen.h"

namespace desktop {

// What shows the program, for a game or a replay. Null when something is
// missing; the reason has been printed.
std::unique_ptr<Screen> startScreen();

// The host of a game, on a screen started, with the gamepads. Null as startScreen.
std::unique_ptr<Host> startHost();

}  // namespace desktop
