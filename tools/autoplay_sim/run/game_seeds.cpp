#include "tools/autoplay_sim/run/game_seeds.h"

namespace {

// A mixing step that maps distinct 32-bit values to distinct values, so that
// neighbouring game numbers get unrelated seeds.
std::uint32_t mix(std::uint32_t value)
{
    value ^= value >> 16;
    value *= 0x85ebca6bu;
    value ^= value >> 13;
    value *= 0xc2b2ae35u;
    value ^= value >> 16;
    return value;
}

}  // namespace

std::uint32_t gameSeed(std::uint32_t runSeed, std::int64_t game)
{
    return mix(static_cast<std::uint32_t>(game) + mix(runSeed ^ 0x9e3779b9u));
}
