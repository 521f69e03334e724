// Starting the desktop, or saying in one line on stderr why it cannot start:
// no display, SDL or SDL_ttf failing, no font for the boxes' Chinese.
//
// The game plays on X11, or on the video driver SDL_VIDEODRIVER names. Named
// "wayland", it plays on the Wayland compositor natively where no X display
// answers; where one does, XWayland's on a Wayland desktop, it says in one
// line why it plays there instead: on Wayland its boxes cannot stand on their
// owner's monitor, nor its windows carry their icon. Neither answering, the
// one line says why each does not.
#pragma once

#include <memory>
#include <optional>

#include "desktop/host.h"
#include "desktop/screen.h"

namespace desktop {

// What shows the program, for a game or a replay, at the scale given, or at
// the desktop's (desktop/scale.h). Null when something is missing; the reason
// has been printed.
std::unique_ptr<Screen> startScreen(std::optional<int> scale = std::nullopt);

// The host of a game, on a screen started, with the gamepads. Null as startScreen.
std::unique_ptr<Host> startHost(std::optional<int> scale = std::nullopt);

}  // namespace desktop
