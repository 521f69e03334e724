// A long random game: every key, time passing, repaints and boxes answered, with
// the game's rules checked after every event.
#include <gtest/gtest.h>

#include <cstdint>

#include "replay/journal_clock.h"
#include "seeded_choices.h"
#include "soak_run.h"

namespace {

// A million events in all, in shards that run side by side.
constexpr int shards = 8;
#ifdef QX_SOAK_EVENTS
constexpr std::int64_t eventsPerShard = QX_SOAK_EVENTS / shards;
#else
constexpr std::int64_t eventsPerShard = 1000000 / shards;
#endif
// Each run of the program ends after this many events, or earlier at the close button.
constexpr std::int64_t eventsPerRun = 20000;

class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, EveryRuleHoldsThroughRandomEvents)
{
    const unsigned seed = 20261222 + GetParam();
    replay::fixClock(1700000000 + GetParam());
    SeededChoices choices(seed);
    SoakRun soak([&](unsigned bound) { return choices(bound); }, eventsPerRun);
    while (soak.statistics().events < eventsPerShard) {
        const std::string failure = soak.play();
        ASSERT_EQ(failure, "") << "seed " << seed << ", run " << soak.statistics().runs;
    }
    const SoakStatistics& totals = soak.statistics();
    RecordProperty("events", std::to_string(totals.events));
    RecordProperty("games_ended", std::to_string(totals.gamesEnded));
    RecordProperty("rows_cleared", std::to_string(totals.rowsCleared));
    EXPECT_GT(totals.gamesEnded, 0);
    EXPECT_GT(totals.rowsCleared, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, testing::Range(0, shards));

}  // namespace
