#include "headless/handle_values.h"

namespace headless::layer {

namespace {

// Far from zero, so that no handle reads as null or as a small integer resource id.
constexpr std::uintptr_t firstHandleValue = 0x10000;
constexpr std::uintptr_t handleStep = 0x10;

}  // namespace

// A plain counter with a constant start: ready during static initialisation,
// when the game creates its palette.
std::uintptr_t newHandleValue()
{
    static std::uintptr_t next = firstHandleValue;
    next += handleStep;
    return next;
}

}  // namespace headless::layer
