// The virtual clock and the window timers that run on it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace headless::layer {

// A WM_TIMER for a timer due now, the earliest first; the timer's next due time
// is counted from now. There is never more than one waiting per timer: the
// message is made when it is taken.
bool takeTimerMessage(MSG& message);
bool timerDueNow();

// Moves the clock to the next timer due time, or to target when no timer is
// due before it. False when the clock has already reached target.
bool stepClockTowards(std::int64_t target);
// Moves the clock to time in one step, passing over the due times between;
// never backwards.
void jumpClockTo(std::int64_t time);

void stopTimersOf(HWND window);
void clearTimers();

}  // namespace headless::layer
