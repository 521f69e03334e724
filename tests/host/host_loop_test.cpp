// The loop every host waits in, on a host of the test's making: timers due on
// the wall clock and caught up once when late, events and the waits they end,
// boxes answered through the layer or in their own window, keys held down,
// the scripted clock, and the game ended by the host.
#include "host/host_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/headless/layer_test.h"

namespace {

using Clock = host::HostLoop::Clock;

constexpr std::int64_t wallStart = 5000;
constexpr UINT_PTR tick = 1;

bool closeMainWindow()
{
    return headless::closeWindow(headless::mainWindow());
}

// A host on a wall clock that moves only as the loop waits, or as a test
// moves it (a program busy for a while). Each event comes at its time on the
// wall clock, from wallStart, and ends the wait that time falls in. The log
// holds what the loop asked of the host but its looks at the clock.
class FakeHost : public host::GameScreen {
public:
    struct Event {
        std::int64_t at;
        std::function<bool()> handle;  // true when it gave the program something to do
    };

    std::int64_t wallNow() override { return wall; }
    void show() override { log.emplace_back("show"); }
    void openBox(const headless::MessageBoxRecord&) override
    {
        boxes.push_back(false);
        log.emplace_back("open");
    }
    void closeBox() override
    {
        boxes.pop_back();
        log.emplace_back("close");
    }
    bool boxAnswered() override { return boxes.back(); }
    void answerBox() override
    {
        boxes.back() = true;
        log.emplace_back("answer");
    }
    bool waitForEvent(std::optional<std::int64_t> sleepMs) override
    {
        log.push_back(sleepMs.has_value() ? "wait " + std::to_string(*sleepMs) : "wait");
        endIfItNeverEnds(sleepMs);
        if (next < events.size() && (!sleepMs.has_value() || wallStart + events[next].at <= wall + *sleepMs)) {
            wall = std::max(wall, wallStart + events[next].at);
            return true;
        }
        wall += *sleepMs;
        return false;
    }
    bool handleEvent() override { return events[next++].handle(); }

    // Answers the innermost box as a click on its OK does.
    bool click()
    {
        boxes.back() = true;
        return false;
    }

    std::int64_t wall = wallStart;
    std::vector<Event> events;
    std::vector<std::string> log;

private:
    static constexpr std::size_t mostWaits = 10000;

    // A loop that waits for ever once the events are used is a failure, and
    // the game is ended for it; a loop that never stops waiting ends the test.
    void endIfItNeverEnds(std::optional<std::int64_t> sleepMs)
    {
        if (next == events.size() && !sleepMs.has_value()) {
            ADD_FAILURE() << "the loop waits for ever";
            events.push_back(Event{wall - wallStart, [this] { return endTheRun(); }});
        }
        if (log.size() > mostWaits) {
            std::fprintf(stderr, "host loop test: still waiting after %zu calls\n", mostWaits);
            std::abort();
        }
    }

    // As a test's last event would: the box open answered, the window closed.
    bool endTheRun()
    {
        if (!boxes.empty()) {
            click();
        }
        return closeMainWindow();
    }

    std::size_t next = 0;
    std::vector<bool> boxes;  // answered, the innermost last
};

class HostLoopTest : public LayerTest {
protected:
    // The program's window, shown; its destruction ends runMessageLoop.
    HWND makeMainWindow()
    {
        handle = [this](const Message& message) -> std::optional<LRESULT> {
            if (onMessage) {
                onMessage(message);
            }
            if (message.message == WM_DESTROY) {
                PostQuitMessage(0);
            }
            return std::nullopt;
        };
        return makeWindow(8, 8, true);
    }

    static void runMessageLoop()
    {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            DispatchMessageA(&message);
        }
    }

    // The ticks, keys and the close the program got, each at the layer's time.
    std::vector<std::string> program() const
    {
        std::vector<std::string> got;
        for (const Message& each : received) {
            const std::string at = " " + std::to_string(each.at);
            if (each.message == WM_TIMER) {
                got.push_back("tick" + at);
            } else if (each.message == WM_KEYDOWN) {
                got.push_back("key " + std::string(1, static_cast<char>(each.wParam)) + at);
            } else if (each.message == WM_CLOSE) {
                got.push_back("close" + at);
            }
        }
        return got;
    }

    std::function<void(const Message&)> onMessage;
    FakeHost host;
};

using Log = std::vector<std::string>;

// Each wait lasts until the next timer is due. A program busy past a tick's
// time gets one tick at once, and the next is counted from it.
TEST_F(HostLoopTest, TimersComeOnTheWallClockAndALateOneCatchesUpOnce)
{
    HWND window = makeMainWindow();
    SetTimer(window, tick, 100, nullptr);
    bool busy = false;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER && !busy) {
            busy = true;
            host.wall += 250;
        }
    };
    host.events = {{470, closeMainWindow}};
    const host::HostLoop loop(host, Clock::wall);
    runMessageLoop();
    EXPECT_EQ(program(), (Log{"tick 100", "tick 350", "tick 450", "close 470"}));
    EXPECT_EQ(host.log, (Log{"show", "wait 100", "show", "show", "wait 100", "show", "wait 100"}));
}

// An event ends the wait; one that gives the program nothing is waited past
// for the rest of the time, and the layer's clock catches up to any that
// gives it something.
TEST_F(HostLoopTest, EventsEndTheWaitAndOnesThatGiveNothingAreWaitedPast)
{
    HWND window = makeMainWindow();
    SetTimer(window, tick, 100, nullptr);
    host::HostLoop loop(host, Clock::wall);
    host.events = {
        {130, [] { return false; }},
        {250, [&loop] { return loop.press(host::keyPress('S', false, false)); }},
        {320, closeMainWindow},
    };
    runMessageLoop();
    EXPECT_EQ(program(), (Log{"tick 100", "tick 200", "key S 250", "tick 300", "close 320"}));
    EXPECT_EQ(host.log,
              (Log{"show", "wait 100", "show", "wait 100", "wait 70", "show", "wait 100", "show", "wait 50", "show",
                   "wait 100"}));
}

using Answer = std::function<bool(host::HostLoop&, FakeHost&)>;

Answer key(UINT virtualKey)
{
    return [virtualKey](host::HostLoop& loop, FakeHost&) { return loop.press(host::keyPress(virtualKey, false, false)); };
}

const Answer padA = [](host::HostLoop& loop, FakeHost&) { return loop.padButton(host::PadButton::a, true); };
const Answer click = [](host::HostLoop&, FakeHost& fake) { return fake.click(); };

struct BoxCase {
    const char* name;
    bool owned;           // by the main window, as the help box; else as the autoplayer's notice
    Answer answer;        // after an S, each 200 ms after the last
    std::vector<UINT> boxKeys;
    Log program;
    bool answeredOnScreen;
};

void PrintTo(const BoxCase& box, std::ostream* out)
{
    *out << box.name;
}

class HostLoopBoxTest : public HostLoopTest, public ::testing::WithParamInterface<BoxCase> {};

// With no timer running, a box's answer gives the program its time: the
// layer's clock stands where the box opened until the answer, which comes at
// the wall clock's time however it comes, through the layer or in the box's
// own window. A key that answers a box without owner answers it on the
// screen; the others reach the main window, at once.
TEST_P(HostLoopBoxTest, IsAnsweredAtTheWallClocksTimeHoweverItIs)
{
    const BoxCase& box = GetParam();
    HWND window = makeMainWindow();
    host::HostLoop loop(host, Clock::wall);
    host.events = {{200, [&loop, this] { return key('S')(loop, host); }},
                   {400, [&loop, &box, this] { return box.answer(loop, host); }}};
    EXPECT_EQ(MessageBoxA(box.owned ? window : nullptr, "", "", MB_OK), IDOK);
    EXPECT_EQ(headless::now(), 400);
    EXPECT_EQ(headless::messageBoxes()[0].keysReceived, box.boxKeys);
    EXPECT_EQ(program(), box.program);
    Log log{"open", "show", "wait", "show", "wait"};
    if (box.answeredOnScreen) {
        log.emplace_back("answer");
    }
    log.emplace_back("close");
    EXPECT_EQ(host.log, log);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostLoopBoxTest,
    ::testing::Values(BoxCase{"ownedReturn", true, key(VK_RETURN), {'S', VK_RETURN}, {}, false},
                      BoxCase{"ownedPadA", true, padA, {'S', VK_RETURN}, {}, false},
                      BoxCase{"ownedClick", true, click, {'S'}, {}, false},
                      BoxCase{"noOwnerReturn", false, key(VK_RETURN), {}, {"key S 0"}, true},
                      BoxCase{"noOwnerPadA", false, padA, {}, {"key S 0"}, true},
                      BoxCase{"noOwnerClick", false, click, {}, {"key S 0"}, false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A held key, and a D-pad direction alike, repeats as host::HeldKeys has it,
// each wait lasting until the next repeat, until it is let go.
TEST_F(HostLoopTest, HeldKeysRepeatUntilLetGo)
{
    makeMainWindow();
    host::HostLoop loop(host, Clock::wall);
    host.events = {
        {0, [&loop] { return loop.hold('S'); }},
        {400, [&loop] { loop.letGo('S'); return false; }},
        {600, [&loop] { return loop.padButton(host::PadButton::dpadDown, true); }},
        {700, [&loop] { return loop.padButton(host::PadButton::a, true); }},
        {900, [&loop] { return loop.padButton(host::PadButton::dpadDown, false); }},
        {1000, closeMainWindow},
    };
    runMessageLoop();
    EXPECT_EQ(program(), (Log{"key S 0", "key S 250", "key S 300", "key S 350", "key O 600", "key Y 700",
                              "key O 850", "close 1000"}));
    EXPECT_EQ(host.log, (Log{"show", "wait", "show", "wait 250", "show", "wait 50", "show", "wait 50", "show",
                             "wait 50", "wait", "show", "wait 250", "show", "wait 150", "show", "wait 50", "wait"}));
}

// On the scripted clock only the host's events move the layer's time: the
// loop waits for them alone, whatever timer runs or key is held, a held key
// repeats as the layer's time passes, and the clock follows neither the wall
// clock nor a box's answer.
TEST_F(HostLoopTest, OnAScriptedClockOnlyTheEventsMoveTime)
{
    HWND window = makeMainWindow();
    SetTimer(window, tick, 100, nullptr);
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER && message.at == 400) {
            MessageBoxA(window, "", "", MB_OK);
        }
    };
    host::HostLoop loop(host, Clock::scripted);
    const auto advance = [](int ms) {
        return [ms] {
            headless::advance(ms);
            return true;
        };
    };
    host.events = {
        {100, [&loop] { return loop.hold('S'); }},
        {200, advance(100)},
        {300, advance(300)},
        {400, [&loop] { loop.letGo('S'); return false; }},
        {900, [this] { return host.click(); }},
        {1000, closeMainWindow},
    };
    runMessageLoop();
    EXPECT_EQ(program(), (Log{"key S 0", "tick 100", "tick 200", "tick 300", "tick 400", "close 400"}));
    EXPECT_EQ(headless::messageBoxes()[0].keysReceived, std::vector<UINT>{'S'}) << "the repeat due at 250";
    for (const std::string& call : host.log) {
        EXPECT_TRUE(call.rfind("wait", 0) != 0 || call == "wait") << call;
    }
}

// Ended with no box open, the game's window closes at once.
TEST_F(HostLoopTest, TheGameEndedWithNoBoxOpenClosesAtOnce)
{
    makeMainWindow();
    host::HostLoop loop(host, Clock::wall);
    host.events = {{300, [&loop] { return loop.endGame(); }}};
    runMessageLoop();
    EXPECT_EQ(program(), (Log{"close 300"}));
    EXPECT_EQ(host.log, (Log{"show", "wait"}));
}

// Ended with boxes open, one inside the other, the game answers them, and
// any it opens after, and its window closes at the next idle call.
TEST_F(HostLoopTest, TheGameEndedInABoxAnswersEveryBoxThenCloses)
{
    HWND window = makeMainWindow();
    SetTimer(window, tick, 100, nullptr);
    int ticks = 0;
    std::vector<int> answers;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        if (++ticks == 1) {
            answers.push_back(MessageBoxA(window, "help", "", MB_OK));
            answers.push_back(MessageBoxA(window, "after", "", MB_OK));
        } else if (ticks == 2) {
            answers.push_back(MessageBoxA(nullptr, "notice", "", MB_OK));
        }
    };
    host::HostLoop loop(host, Clock::wall);
    host.events = {{250, [&loop] { return loop.endGame(); }}};
    runMessageLoop();
    EXPECT_EQ(answers, (std::vector<int>{IDOK, IDOK, IDOK}));
    EXPECT_EQ(program(), (Log{"tick 100", "tick 200", "close 250"}));
    EXPECT_EQ(host.log, (Log{"show", "wait 100", "open", "show", "wait 100", "open", "show", "wait 100", "close",
                             "close", "open", "close", "show"}));
}

}  // namespace
