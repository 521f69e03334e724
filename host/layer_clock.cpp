/*
 * Maps the host's wall clock to the layer's time and back along a straight line through the two
 * readings taken at construction. The timer methods ask the layer for its next due time at each
 * call and place it on that line, so no due time is kept here that could go stale. The free
 * functions at the end merge several optional sleeps into one timeout.
 */
#include "host/layer_clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "headless/control.h"

namespace host {

LayerClock::LayerClock(std::int64_t wallNow, double clockSpeed)
    : wallStart(wallNow), layerStart(headless::now()), speed(clockSpeed)
{
}

// Rounded down, and sleeps rounded up, so that a sleep until a time never
// ends before the layer's time has reached it.
std::int64_t LayerClock::layerTime(std::int64_t wallNow) const
{
    return layerStart + static_cast<std::int64_t>(std::floor(static_cast<double>(wallNow - wallStart) * speed));
}

std::int64_t LayerClock::sleepUntil(std::int64_t time, std::int64_t wallNow) const
{
    // At speed 2 with both starts at 0, time 5 gives 2.5, rounded up to 3, when the layer reads 6.
    // Waking at 2 would find it at 4, the timer not yet due.
    const auto wallThen = wallStart + static_cast<std::int64_t>(std::ceil(static_cast<double>(time - layerStart) / speed));
    return std::max<std::int64_t>(wallThen - wallNow, 0);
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
    return sleepUntil(*due, wallNow);
}

void LayerClock::catchUp(std::int64_t wallNow) const
{
    headless::catchUp(layerTime(wallNow));
}

std::optional<std::int64_t> shortestSleep(std::initializer_list<std::optional<std::int64_t>> sleeps)
{
    std::optional<std::int64_t> shortest;
    for (const std::optional<std::int64_t>& sleep : sleeps) {
        if (sleep.has_value() && (!shortest.has_value() || *sleep < *shortest)) {
            shortest = sleep;
        }
    }
    return shortest;
}

int waitTimeout(std::initializer_list<std::optional<std::int64_t>> sleeps)
{
    const std::optional<std::int64_t> shortest = shortestSleep(sleeps);
    // Capped before the cast, as a longer sleep would not fit an int.
    return shortest.has_value() ? static_cast<int>(std::min<std::int64_t>(*shortest, INT_MAX)) : waitForEvent;
}

}  // namespace host
