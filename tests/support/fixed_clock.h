// The wall clock as the game sees it in tests linked with -Wl,--wrap=time
// (qx_fix_clock in tests/CMakeLists.txt): the game seeds its random numbers from
// it, so fixing it makes a whole run repeatable.
#pragma once

#include <ctime>

void setFixedClock(std::time_t seconds);
