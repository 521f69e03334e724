// A long random game: every key, time passing, repaints and boxes answered, with
// the game's rules checked after every event.
#include <gtest/gtest.h>

#include <cstdint>

#include "seeded_choices.h"
#include "soak_run.h"
#include "tests/support/fixed_clock.h"

namespace {

#ifdef QX_SOAK_EVENTS
constexpr std::int64_t soakEvents = QX_SOAK_EVENTS;
#else
constexpr std::int64_t soakEvents = 1000000;
#endif
// Each run of the program ends after this many events, or earlier at the close button.
constexpr std::int64_t eventsPerRun = 20000;

TEST(Soak, EveryRuleHoldsThroughAMillionRandomEvents)
{
    setFixedClock(1700000000);
    SeededChoices choices(20261222);
    SoakRun soak([&](unsigned bound) { return choices(bound); }, eventsPerRun);
    while (soak.statistics().events < soakEvents) {
        const std::string failure = soak.play();
        ASSERT_EQ(failure, "") << "run " << soak.statistics().runs;
    }
    const SoakStatistics& totals = soak.statistics();
    RecordProperty("events", std::to_string(totals.events));
    RecordProperty("games_ended", std::to_string(totals.gamesEnded));
    EXPECT_GT(totals.gamesEnded, 0);
    EXPECT_GT(totals.rowsCleared, 0);
}

}  // namespace
