// The seconds time() hands the game in a program linked with
// qxstakko_journal_clock, which wraps time() (-Wl,--wrap=time): the system's
// clock, or fixed seconds, and each read passed through the tap a recorder or
// a player sets. The game seeds its generator from them, so a journal holds
// every read, and a replay hands the game the journal's.
#pragma once

#include <ctime>
#include <functional>
#include <optional>

namespace replay {

// Every read answers these seconds, as on the tests' fixed clock; nothing
// for the system's clock.
void fixClock(std::optional<std::time_t> seconds);

// Told each read with the seconds the clock shows; answers what the game gets.
using ClockTap = std::function<std::time_t(std::time_t)>;
void tapClock(ClockTap tap);  // null for none

}  // namespace replay
