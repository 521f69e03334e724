// How every host paces a replay: each step when its due time comes on the
// wall clock at the replay's speed, a look for the viewer's close before
// every step, and the boxes shown from their opening to their answer.
#include "host/replay_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/headless/layer_test.h"

namespace {

using Kind = replay::Step::Kind;

constexpr std::int64_t wallStart = 1000;

// A screen on a wall clock that moves only as the pacer waits; an event that
// is not a close comes every eventEveryMs, waking the wait early.
class ScreenLog : public host::ReplayScreen {
public:
    std::int64_t wallNow() override { return wall; }
    void show() override { calls.emplace_back("show"); }
    void openBox(const headless::MessageBoxRecord&) override { calls.emplace_back("open"); }
    void closeBox() override { calls.emplace_back("close"); }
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
