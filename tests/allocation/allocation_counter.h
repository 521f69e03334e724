// Counts the heap allocations made while counting is on. The executable that
// links allocation_counter.cpp has its global operator new replaced.
#pragma once

#include <cstdint>

namespace allocation_counter {

void start();
std::int64_t stop();  // the allocations since start()
// Counting stays off while the platform runs a message box: the box and what it
// keeps of it are the platform's, not the game's.

}  // namespace allocation_counter
