// Each game's own seed, worked out from the run's seed and the game's number, so
// that any game can be played again alone.
#pragma once

#include <cstdint>

// The program seeds its random numbers with 32 bits. For one run seed the games
// numbered 0 to 2^32 - 1 all get different seeds.
std::uint32_t gameSeed(std::uint32_t runSeed, std::int64_t game);
