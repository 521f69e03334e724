#include "host/layer_clock.h"

#include <algorithm>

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

}  // namespace host
