// How every host paces a replay: each step when its due time comes on the
// wall clock at the replay's speed, no gap waited longer than the bound and
// the shortening said in passing, a look for the viewer's close before every
// step, and the boxes shown from their opening to their answer.
#include "host/replay_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/headless/layer_test.h"

namespace {

using Kind = replay::Step::Kind;

constexpr std::int64_t wallStart = 1000;
constexpr std::int64_t minute = 60'000;

// A screen on a wall clock that moves only as the pacer waits; an event that
// is not a close comes every eventEveryMs, waking the wait early.
class ScreenLog : public host::ReplayScreen {
public:
    std::int64_t wallNow() override { return wall; }
    void show() override { calls.emplace_back("show"); }
    void openBox(const headless::MessageBoxRecord&) override { calls.emplace_back("open"); }
    void closeBox() override { calls.emplace_back("close"); }
    void sayInPassing(const std::string& sentence) override { calls.push_back("say " + sentence); }
    bool viewerClosed(int timeoutMs) override
    {
        calls.push_back("wait " + std::to_string(timeoutMs));
        wall += std::min<std::int64_t>(timeoutMs, eventEveryMs);
        return waits++ == closeAtWait;
    }

    std::int64_t wall = wallStart;
    std::int64_t eventEveryMs = 1000000;
    int closeAtWait = -1;
    std::vector<std::string> calls;

private:
    int waits = 0;
};

using ReplayPacerTest = LayerTest;

TEST_F(ReplayPacerTest, EachStepWaitsForItsDueTimeAtTheSpeed)
{
    struct Case {
        const char* what;
        double speed;
        std::int64_t due;
        std::int64_t lateByMs;  // the wall clock's lead on the replay when the step comes
        std::int64_t eventEveryMs;
        std::vector<std::string> waits;
    };
    const std::vector<Case> cases{
        {"at its own pace", 1, 500, 0, 1000000, {"wait 0", "wait 500"}},
        {"four times as fast", 4, 500, 0, 1000000, {"wait 0", "wait 125"}},
        {"half as fast", 0.5, 500, 0, 1000000, {"wait 0", "wait 1000"}},
        {"a third of a millisecond rounded up", 3, 100, 0, 1000000, {"wait 0", "wait 34"}},
        {"late: at once, after a look", 1, 500, 800, 1000000, {"wait 0"}},
        {"woken early by other events", 1, 500, 0, 200, {"wait 0", "wait 500", "wait 300", "wait 100"}},
        {"as fast as the speed goes", host::fastestReplay, 500, 0, 1000000, {"wait 0", "wait 1"}},
        {"a gap at the bound, waited whole", 1, host::longestReplayGapMs, 0, 1000000, {"wait 0", "wait 3000"}},
    };
    const replay::Event line;
    for (const Case& each : cases) {
        ScreenLog screen;
        host::ReplayPacer pacer(screen, each.speed);
        screen.wall += each.lateByMs;
        screen.eventEveryMs = each.eventEveryMs;
        EXPECT_TRUE(pacer(replay::Step{Kind::idle, each.due, line, nullptr})) << each.what;
        std::vector<std::string> expected{"show"};
        expected.insert(expected.end(), each.waits.begin(), each.waits.end());
        EXPECT_EQ(screen.calls, expected) << each.what;
    }
}

// A game paused for ten minutes, a machine asleep for 31 years: each gap is
// waited for the bound at the speed, and said once; the steps after it keep
// their own gaps.
TEST_F(ReplayPacerTest, AGapLongerThanTheBoundIsShortenedToItAndSaid)
{
    struct Case {
        const char* what;
        double speed;
        std::int64_t gap;
        std::string said;
        std::int64_t waited;  // the wall time until the step after the gap
    };
    const std::vector<Case> cases{
        {"a 10-minute pause", 1, 10 * minute, "skipped 10 min of waiting at line 7", host::longestReplayGapMs},
        {"a catch-up of 10^12 ms", 1, 1'000'000'000'000, "skipped 32 years of waiting at line 7",
         host::longestReplayGapMs},
        {"the same at the fastest", host::fastestReplay, 1'000'000'000'000, "skipped 32 years of waiting at line 7",
         3},
        {"a help box read for 8 s", 2, 8000, "skipped 5 s of waiting at line 7", host::longestReplayGapMs / 2},
    };
    for (const Case& each : cases) {
        ScreenLog screen;
        host::ReplayPacer pacer(screen, each.speed);
        replay::Event line;
        line.line = 7;
        ASSERT_TRUE(pacer(replay::Step{Kind::idle, each.gap, line, nullptr}));
        EXPECT_EQ(screen.wall - wallStart, each.waited) << each.what;
        EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "say " + each.said), 1)
            << each.what << ": " << testing::PrintToString(screen.calls);
        const std::int64_t before = screen.wall;
        ASSERT_TRUE(pacer(replay::Step{Kind::idle, each.gap + 400, line, nullptr}));
        EXPECT_EQ(screen.wall - before, static_cast<std::int64_t>(std::ceil(400 / each.speed))) << each.what;
        EXPECT_EQ(screen.calls.back().rfind("wait", 0), 0u) << each.what << ": said once";
    }
}

// The box shows from the step that opens it; a close while it is open stops
// the replay and takes the box away with its answer.
TEST_F(ReplayPacerTest, BoxesShowFromTheirOpeningToTheirAnswerAndACloseStops)
{
    ScreenLog screen;
    host::ReplayPacer pacer(screen, 1);
    const replay::Event line;
    const headless::MessageBoxRecord box{};
    screen.closeAtWait = 4;
    const std::vector<bool> goOn{
        pacer(replay::Step{Kind::idle, 0, line, nullptr}),
        pacer(replay::Step{Kind::boxOpened, 0, line, &box}),
        pacer(replay::Step{Kind::call, 100, line, &box}),
        pacer(replay::Step{Kind::answer, 300, line, &box}),
    };
    EXPECT_EQ(goOn, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"show", "wait 0",                //
                                                      "open", "show", "wait 0",        //
                                                      "show", "wait 0", "wait 100",    //
                                                      "show", "wait 0", "close"}));
}

}  // namespace
