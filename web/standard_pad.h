// A gamepad's button as the browser's Gamepad API numbers it in its standard
// layout, named as the hosts name it (host/pad_buttons.h).
#pragma once

#include <optional>

#include "host/pad_buttons.h"

namespace web {

// Nothing for the buttons the game leaves alone (the triggers, the sticks'
// presses, the home button) and for numbers outside the layout.
std::optional<host::PadButton> padButtonOf(int standardIndex);

}  // namespace web
