/*
 * Checks timers against the simulated clock, which moves only when a test moves it. advance walks
 * through the due times one after another, while catchUp jumps straight to a given time; the two
 * therefore deliver different numbers of ticks for the same span. The tests read the result from
 * the messages the fixture received, each with the time it arrived, through tickTimes. Timer state
 * such as the interval and next due time comes from headless::timer.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

constexpr UINT_PTR tick = 1;

class TimersTest : public LayerTest {
protected:
    // WM_TIMER carries the timer's id in wParam, which is how the ticks of several timers in one
    // window are told apart. The times are in milliseconds on the simulated clock, in order of
    // arrival.
    std::vector<std::int64_t> tickTimes(UINT_PTR id = tick) const
    {
        std::vector<std::int64_t> times;
        for (const Message& message : messagesNamed(WM_TIMER)) {
            if (message.wParam == id) {
                times.push_back(message.at);
            }
        }
        return times;
    }
};

// Time passes due time by due time, so a long wait misses no tick.
TEST_F(TimersTest, AdvanceDeliversOneTickAtEachDueTime)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, 200, nullptr);
    headless::advance(1000);
    EXPECT_EQ(tickTimes(), (std::vector<std::int64_t>{200, 400, 600, 800, 1000}));
    EXPECT_EQ(headless::now(), 1000);
    // This stops at 1199, one short of the sixth tick. The next millisecond brings it, so a tick
    // due exactly at the end of a wait belongs to that wait.
    headless::advance(199);
    EXPECT_EQ(tickTimes().size(), 5u);
    headless::advance(1);
    EXPECT_EQ(tickTimes().size(), 6u);
}

struct FloorCase {
    UINT interval;
    // Ticks up to and including time 100: an interval of 11 gives nine, the last at 99, and 101
    // gives none.
    std::size_t ticksIn100Ms;
};

class TimerFloorTest : public TimersTest, public ::testing::WithParamInterface<FloorCase> {};

// Intervals below 10 ms run at 10 ms; the timer still reports what was asked.
TEST_P(TimerFloorTest, ShortIntervalsRunAtTenMilliseconds)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, GetParam().interval, nullptr);
    headless::advance(100);
    EXPECT_EQ(tickTimes().size(), GetParam().ticksIn100Ms);
    EXPECT_EQ(headless::timer(window, tick).interval, GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Intervals, TimerFloorTest,
                         ::testing::Values(FloorCase{0, 10}, FloorCase{1, 10}, FloorCase{9, 10}, FloorCase{10, 10},
                                           FloorCase{11, 9}, FloorCase{50, 2}, FloorCase{101, 0}));

TEST_F(TimersTest, SettingARunningTimerAgainReplacesItsIntervalAndStartsTheCountAfresh)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, 200, nullptr);
    headless::advance(150);
    // Set again at 150, the timer is due at 150 + 200 = 350; the old due time of 200 is dropped
    // without a tick.
    SetTimer(window, tick, 200, nullptr);
    EXPECT_EQ(headless::timer(window, tick).nextDue, 350);
    headless::advance(250);
    // It is now 400 and the tick at 350 has been delivered. The new interval counts from here:
    // 430, 460 and 490 fall before the end at 500.
    SetTimer(window, tick, 30, nullptr);
    headless::advance(100);
    EXPECT_EQ(tickTimes(), (std::vector<std::int64_t>{350, 430, 460, 490}));
    const headless::TimerInfo info = headless::timer(window, tick);
    EXPECT_TRUE(info.running);
    EXPECT_EQ(info.interval, 30u);
    // Each successful SetTimer counts as a start, whether the timer was running or not.
    EXPECT_EQ(info.starts, 3);
}

TEST_F(TimersTest, TimersOfOneWindowRunApartAndKillTimerStopsOnlyItsOwn)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, 1, 100, nullptr);
    SetTimer(window, 2, 150, nullptr);
    headless::advance(300);
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1)) << "it no longer runs";
    headless::advance(300);
    // Timer 1 still gets its tick at 300, as it is killed only after that wait; timer 2 shares
    // that moment and runs on.
    EXPECT_EQ(tickTimes(1), (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_EQ(tickTimes(2), (std::vector<std::int64_t>{150, 300, 450, 600}));
    EXPECT_FALSE(headless::timer(window, 1).running);
}

TEST_F(TimersTest, DestroyingTheWindowStopsItsTimers)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, 100, nullptr);
    headless::advance(100);
    // Nothing calls KillTimer here; destroying the window alone has to stop the timer.
    headless::closeWindow(window);
    headless::advance(1000);
    EXPECT_EQ(tickTimes().size(), 1u);
    EXPECT_FALSE(headless::timer(window, tick).running);
    EXPECT_EQ(SetTimer(window, tick, 100, nullptr), 0u) << "no timer for a window that is gone";
}

// As when a tick opens a box whose user waits: the time that passes inside
// the tick brings each of its ticks once, and none piles up for afterwards.
TEST_F(TimersTest, TimePassingInsideATickBringsEachTickOnce)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, 10, nullptr);
    int ticks = 0;
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        // Only the first tick waits, or each nested tick would advance the clock again.
        if (message.message == WM_TIMER && ++ticks == 1) {
            // From 10 this moves the clock to 65, so the ticks at 20 to 60 arrive while the first
            // is still being handled. The outer advance was to end at 10 and finds nothing left to
            // deliver.
            headless::advance(55);
        }
        return std::nullopt;
    };
    headless::advance(10);
    EXPECT_EQ(tickTimes(), (std::vector<std::int64_t>{10, 20, 30, 40, 50, 60}));
}

// Real time jumps: a timer overdue by several intervals fires once and counts
// on from the time caught up to, as when the program was busy meanwhile.
TEST_F(TimersTest, CatchingUpBringsEachOverdueTimerOnceAndCountsOnFromThere)
{
    HWND window = makeWindow(4, 4);
    EXPECT_EQ(headless::nextTimerDue(), std::nullopt);
    SetTimer(window, 1, 30, nullptr);
    SetTimer(window, 2, 100, nullptr);
    SetTimer(window, 3, 500, nullptr);
    EXPECT_EQ(headless::nextTimerDue(), 30);
    // By 250 timer 1 has passed eight due times and timer 2 two, yet each ticks once, stamped 250.
    // They are next due at 280 and 350; timer 3, due at 500, is untouched.
    headless::catchUp(250);
    EXPECT_EQ(tickTimes(1), (std::vector<std::int64_t>{250}));
    EXPECT_EQ(tickTimes(2), (std::vector<std::int64_t>{250}));
    EXPECT_TRUE(tickTimes(3).empty());
    EXPECT_EQ(headless::nextTimerDue(), 280);
    EXPECT_EQ(headless::timer(window, 2).nextDue, 350);
    // A time already past is ignored.
    headless::catchUp(100);
    EXPECT_EQ(headless::now(), 250) << "the clock never runs backwards";
    KillTimer(window, 1);
    KillTimer(window, 2);
    KillTimer(window, 3);
    EXPECT_EQ(headless::nextTimerDue(), std::nullopt);
}

// Inside an idle call nothing is dispatched: the program's own loop takes the tick.
TEST_F(TimersTest, CatchingUpInsideAnIdleCallLeavesTheTicksToTheProgramsLoop)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, 30, nullptr);
    int idleCalls = 0;
    headless::onIdle([&] {
        if (++idleCalls == 1) {
            // The due times 30, 60 and 90 have passed, but the single tick waits until this idle
            // call returns and the loop fetches it, stamped 95. The next is due at 125.
            headless::catchUp(95);
            EXPECT_TRUE(tickTimes().empty());
        } else {
            PostQuitMessage(0);
        }
    });
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
    }
    EXPECT_EQ(tickTimes(), (std::vector<std::int64_t>{95}));
    EXPECT_EQ(headless::timer(window, tick).nextDue, 125);
    EXPECT_EQ(idleCalls, 2);
}

}  // namespace
