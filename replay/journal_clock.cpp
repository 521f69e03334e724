#include "replay/journal_clock.h"

#include <utility>

namespace {

std::optional<std::time_t> fixedSeconds;

replay::ClockTap& tap()
{
    static replay::ClockTap installed;
    return installed;
}

}  // namespace

namespace replay {

void fixClock(std::optional<std::time_t> seconds)
{
    fixedSeconds = seconds;
}

void tapClock(ClockTap newTap)
{
    tap() = std::move(newTap);
}

}  // namespace replay

extern "C" std::time_t __real_time(std::time_t* result);

// Every call of time() from the program's own objects comes here once the
// executable is linked with --wrap=time.
extern "C" std::time_t __wrap_time(std::time_t* result)
{
    std::time_t seconds = fixedSeconds.has_value() ? *fixedSeconds : __real_time(nullptr);
    if (tap()) {
        seconds = tap()(seconds);
    }
    if (result != nullptr) {
        *result = seconds;
    }
    return seconds;
}
