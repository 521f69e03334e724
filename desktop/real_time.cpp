/*
 * Reads SDL's 64-bit tick count, which does not wrap after 49 days.
 */
#include "desktop/real_time.h"

#include <SDL.h>

namespace desktop {

std::int64_t wallClock()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

}  // namespace desktop
