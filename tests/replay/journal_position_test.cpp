// The moments a person names on a command line or in a viewer: a line, or a
// time in the forms a clock and a stopwatch write it.
#include "replay/journal_position.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using replay::Position;
using Kind = Position::Kind;

TEST(JournalPosition, ALineOrATimeInTheFormsItIsWritten)
{
    const struct {
        const char* text;
        std::optional<Position> position;
    } cases[] = {
        {"523", Position{Kind::line, 523}},
        {"0", Position{Kind::line, 0}},
        {"700ms", Position{Kind::time, 700}},
        {"41s", Position{Kind::time, 41000}},
        {"41.5s", Position{Kind::time, 41500}},
        {"0.125s", Position{Kind::time, 125}},
        {"2:05", Position{Kind::time, 125000}},
        {"2:05.25", Position{Kind::time, 125250}},
        {"75:00", Position{Kind::time, 4500000}},
        {"1:02:05", Position{Kind::time, 3725000}},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"2147483648", std::nullopt},
        {"41.s", std::nullopt},
        {"41.1234s", std::nullopt},
        {"s", std::nullopt},
        {"ms", std::nullopt},
        {"2:60", std::nullopt},
        {"1:60:00", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {":05", std::nullopt},
        {"2:5x", std::nullopt},
        {"99999999999999999999ms", std::nullopt},
    };
    for (const auto& each : cases) {
        // Both sides are optionals, so a text that must be refused is compared with nullopt and
        // fails here if it reads.
        EXPECT_EQ(replay::positionOf(each.text), each.position) << each.text;
    }
}

TEST(JournalPosition, ATimeIsNamedAsItIsRead)
{
    // The values take in zero, the last millisecond before a full second, and times with and
    // without minutes, hours and a fraction.
    for (const std::int64_t ms : {0LL, 999LL, 41500LL, 125000LL, 3725250LL}) {
        const std::string text = replay::clockText(ms);
        EXPECT_EQ(replay::positionOf(text), (Position{Kind::time, ms})) << text;
    }
    EXPECT_EQ(replay::positionName(Position{Kind::line, 7}), "line 7");
    // 3725250 is 3600000 + 2 * 60000 + 5 * 1000 + 250.
    EXPECT_EQ(replay::positionName(Position{Kind::time, 3725250}), "1:02:05.250");
}

}  // namespace
