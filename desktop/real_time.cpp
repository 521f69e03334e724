#include "desktop/real_time.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "headless/control.h"

namespace desktop {

namespace {

// What SDL_WaitEventTimeout takes for waiting until an event comes.
constexpr int noTimeout = -1;

std::int64_t sdlTicks()
{
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

}  // namespace

RealTime::RealTime() : start(sdlTicks() - headless::now()) {}

std::int64_t RealTime::now() const
{
    return sdlTicks() - start;
}

bool RealTime::timerDue() const
{
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    return due.has_value() && *due <= now();
}

bool RealTime::waitForEvent(SDL_Event& event) const
{
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    const int timeout =
        due.has_value() ? static_cast<int>(std::clamp<std::int64_t>(*due - now(), 0, INT_MAX)) : noTimeout;
    return SDL_WaitEventTimeout(&event, timeout) == 1;
}

void RealTime::catchUp() const
{
    headless::catchUp(now());
}

}  // namespace desktop
