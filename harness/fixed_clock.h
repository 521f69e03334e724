// The wall clock as the game sees it in programs that link qxstakko_fixed_clock
// (qx_fix_clock for tests), which wraps time(): the game seeds its random numbers
// from it, so fixing it makes a whole run repeatable.
#pragma once

#include <ctime>

void setFixedClock(std::time_t seconds);
