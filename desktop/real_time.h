// The desktop's wall clock.
#pragma once

#include <cstdint>

namespace desktop {

// In milliseconds: SDL's ticks, the clock SDL's own waiting is measured on,
// so that a wait for the next timer never ends a tick too soon.
std::int64_t wallClock();

}  // namespace desktop
