#include "desktop/real_time.h"

#include <cstdint>

namespace desktop {

namespace {

std::int64_t sdlTicks()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

}  // namespace

RealTime::RealTime() : clock(sdlTicks()) {}

std::int64_t RealTime::now() const
{
    return sdlTicks();
}

bool RealTime::timerDue() const
{
    return clock.timerDue(sdlTicks());
}

bool RealTime::waitForEvent(SDL_Event& event, std::int64_t hostSleep) const
{
    return SDL_WaitEventTimeout(&event, host::waitTimeout({clock.sleepFor(sdlTicks()), hostSleep})) == 1;
}

void RealTime::catchUp() const
{
    clock.catchUp(sdlTicks());
}

}  // namespace desktop
