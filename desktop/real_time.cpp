/*
 * Hands SDL's ticks, read afresh at each call, to the layer's clock.
 */
#include "desktop/real_time.h"

#include <cstdint>

namespace desktop {

std::int64_t wallClock()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

RealTime::RealTime() : clock(wallClock()) {}

std::int64_t RealTime::now() const
{
    return wallClock();
}

bool RealTime::timerDue() const
{
    return clock.timerDue(wallClock());
}

bool RealTime::waitForEvent(SDL_Event& event, std::int64_t hostSleep) const
{
    // SDL returns 0 for an error as well as for a timeout, so either one reads as no event.
    return SDL_WaitEventTimeout(&event, host::waitTimeout({clock.sleepFor(wallClock()), hostSleep})) == 1;
}

void RealTime::catchUp() const
{
    clock.catchUp(wallClock());
}

}  // namespace desktop
