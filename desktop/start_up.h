// Starting the desktop host, or saying in one line on stderr why it cannot
// start: no display, SDL or SDL_ttf failing, no font for the boxes' Chinese.
#pragma once

#include <memory>

#include "desktop/host.h"

namespace desktop {

// Null when something is missing; the reason has been printed.
std::unique_ptr<Host> startHost();

}  // namespace desktop
