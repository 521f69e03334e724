/*
 * Turns a time into an offset from the next timer's due time or the clock, and back by the same
 * base.
 */
#include "replay/moment.h"

#include "headless/control.h"

namespace replay {

Moment momentOf(std::int64_t time)
{
    // With a timer due at 1000, time 1016 becomes {true, 16}.
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    return due.has_value() ? Moment{true, time - *due} : Moment{false, time - headless::now()};
}

std::optional<std::int64_t> timeOf(const Moment& moment)
{
    if (!moment.fromDue) {
        return headless::now() + moment.offset;
    }
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    if (!due.has_value()) {
        return std::nullopt;
    }
    return *due + moment.offset;
}

}  // namespace replay
