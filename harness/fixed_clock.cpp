#include "harness/fixed_clock.h"

namespace {

std::time_t fixedSeconds = 0;

}  // namespace

void setFixedClock(std::time_t seconds)
{
    fixedSeconds = seconds;
}

// Every call of time() from the game's objects comes here once the executable
// is linked with --wrap=time.
extern "C" std::time_t __wrap_time(std::time_t* result)
{
    if (result != nullptr) {
        *result = fixedSeconds;
    }
    return fixedSeconds;
}
