#include "host/layer_clock.h"

#include <algorithm>
#include <climits>

#include "headless/control.h"

namespace host {

LayerClock::LayerClock(std::int64_t wallNow) : start(wallNow - headless::now()) {}

std::int64_t LayerClock::layerTime(std::int64_t wallNow) const
{
    return wallNow - start;
}

bool LayerClock::timerDue(std::int64_t wallNow) const
{
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    return due.has_value() && *due <= layerTime(wallNow);
}

std::optional<std::int64_t> LayerClock::sleepFor(std::int64_t wallNow) const
{
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    if (!due.has_value()) {
        return std::nullopt;
    }
    return std::max<std::int64_t>(*due - layerTime(wallNow), 0);
}

void LayerClock::catchUp(std::int64_t wallNow) const
{
    headless::catchUp(layerTime(wallNow));
}

int waitTimeout(std::initializer_list<std::optional<std::int64_t>> sleeps)
{
    std::optional<std::int64_t> shortest;
    for (const std::optional<std::int64_t>& sleep : sleeps) {
        if (sleep.has_value() && (!shortest.has_value() || *sleep < *shortest)) {
            shortest = sleep;
        }
    }
    return shortest.has_value() ? static_cast<int>(std::min<std::int64_t>(*shortest, INT_MAX)) : waitForEvent;
}

}  // namespace host
