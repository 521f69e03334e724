#include "desktop/real_time.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace desktop {

namespace {

// What SDL_WaitEventTimeout takes for waiting until an event comes.
constexpr int noTimeout = -1;

std::int64_t sdlTicks()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

}  // namespace

RealTime::RealTime() : clock(sdlTicks()) {}

bool RealTime::timerDue() const
{
    return clock.timerDue(sdlTicks());
}

bool RealTime::waitForEvent(SDL_Event& event) const
{
    const std::optional<std::int64_t> sleep = clock.sleepFor(sdlTicks());
    const int timeout = sleep.has_value() ? static_cast<int>(std::min<std::int64_t>(*sleep, INT_MAX)) : noTimeout;
    return SDL_WaitEventTimeout(&event, timeout) == 1;
}

void RealTime::catchUp() const
{
    clock.catchUp(sdlTicks());
}

}  // namespace desktop
