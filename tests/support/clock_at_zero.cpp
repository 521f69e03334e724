// The clock of every test program that qx_fix_clock names reads 0 s from the
// start, so that each run deals the same pieces, until a test fixes it at
// other seconds. The journal clock's fixed seconds are constant-initialized,
// so they are there before this sets them.
#include "replay/journal_clock.h"

namespace {

struct ClockAtZero {
    ClockAtZero()
    {
        replay::fixClock(0);
    }
};

const ClockAtZero clockAtZero;

}  // namespace
