#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

constexpr UINT first = WM_USER + 1;
constexpr UINT second = WM_USER + 2;

class MessageLoopTest : public LayerTest {
protected:
    // Runs the program's loop until GetMessageA answers 0; every message taken, WM_QUIT last.
    std::vector<MSG> runLoop()
    {
        std::vector<MSG> taken;
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            taken.push_back(message);
            DispatchMessageA(&message);
        }
        taken.push_back(message);
        return taken;
    }

    static std::vector<UINT> names(const std::vector<MSG>& messages)
    {
        std::vector<UINT> result;
        for (const MSG& message : messages) {
            result.push_back(message.message);
        }
        return result;
    }
};

// Two timers fall due together. The first tick posts two messages and makes
// the window need painting: both posted messages come before the paint, and
// the paint before the second tick.
TEST_F(MessageLoopTest, PostedMessagesComeBeforePaintAndPaintBeforeTimers)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, 1, 10, nullptr);
    SetTimer(window, 2, 10, nullptr);
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_TIMER && message.wParam == 1) {
            KillTimer(window, 1);
            PostMessageA(window, first, 0, 0);
            PostMessageA(window, second, 0, 0);
            ShowWindow(window, SW_SHOW);
        }
        if (message.message == WM_TIMER && message.wParam == 2) {
            PostQuitMessage(0);
        }
        return std::nullopt;
    };
    int idleCalls = 0;
    headless::onIdle([&] {
        ++idleCalls;
        headless::advance(10);
    });
    const std::vector<MSG> taken = runLoop();
    EXPECT_EQ(names(taken), (std::vector<UINT>{WM_TIMER, first, second, WM_PAINT, WM_TIMER, WM_QUIT}));
    EXPECT_EQ(taken[4].wParam, 2u);
    EXPECT_EQ(idleCalls, 1);
}

TEST_F(MessageLoopTest, QuitComesOnceNoPostedMessageWaitsAndCarriesTheExitCode)
{
    HWND window = makeWindow(4, 4);
    PostMessageA(window, first, 0, 0);
    PostQuitMessage(7);
    PostMessageA(window, second, 0, 0);
    ShowWindow(window, SW_SHOW);
    const std::vector<MSG> taken = runLoop();
    EXPECT_EQ(names(taken), (std::vector<UINT>{first, second, WM_QUIT}));
    EXPECT_EQ(taken.back().wParam, 7u);
    EXPECT_EQ(taken.back().hwnd, nullptr);
}

// Inside the idle call the script's events wait for the loop; the clock runs
// only once the handler has returned.
TEST_F(MessageLoopTest, IdleHandlerEventsReachTheWindowThroughTheLoop)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, 1, 100, nullptr);
    int idleCalls = 0;
    headless::onIdle([&] {
        ++idleCalls;
        if (idleCalls == 1) {
            EXPECT_TRUE(headless::pressKey('A'));
            headless::advance(250);
            EXPECT_TRUE(messagesNamed(WM_KEYDOWN).empty()) << "nothing is delivered inside the idle call";
            EXPECT_EQ(headless::now(), 0);
        } else {
            headless::closeWindow(window);
        }
    });
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_DESTROY) {
            PostQuitMessage(3);
        }
        return std::nullopt;
    };
    const std::vector<MSG> taken = runLoop();
    EXPECT_EQ(names(taken), (std::vector<UINT>{WM_KEYDOWN, WM_TIMER, WM_TIMER, WM_CLOSE, WM_QUIT}));
    EXPECT_EQ(taken[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(taken[0].lParam, 1);
    EXPECT_EQ(taken[1].time, 100u);
    EXPECT_EQ(taken[2].time, 200u);
    EXPECT_EQ(headless::now(), 250);
    EXPECT_EQ(taken.back().wParam, 3u);
}

// With no loop running, as in a test that drives a window directly, each
// event is dispatched before the call returns.
TEST_F(MessageLoopTest, WithoutALoopEventsAreDispatchedAtOnce)
{
    HWND window = makeWindow(4, 4);
    EXPECT_TRUE(headless::pressKey(VK_F2));
    ASSERT_EQ(messagesNamed(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(messagesNamed(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_F2));
    EXPECT_TRUE(headless::closeWindow(window));
    EXPECT_EQ(messagesNamed(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(headless::pressKey(VK_F2)) << "the main window is gone";
    EXPECT_FALSE(headless::closeWindow(window));
}

// The inner message is handled completely before the outer send returns.
TEST_F(MessageLoopTest, SendMessageCallsTheProcedureAtOnceEvenFromInsideIt)
{
    HWND window = makeWindow(4, 4);
    std::vector<int> steps;
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == first) {
            steps.push_back(1);
            const LRESULT inner = SendMessageA(window, second, 0, 0);
            steps.push_back(static_cast<int>(inner));
            return 10;
        }
        if (message.message == second) {
            steps.push_back(2);
            return 20;
        }
        return std::nullopt;
    };
    EXPECT_EQ(SendMessageA(window, first, 0, 0), 10);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 20}));
    EXPECT_EQ(SendMessageA(nullptr, first, 0, 0), 0);
}

TEST_F(MessageLoopTest, DispatchReachesOnlyExistingWindows)
{
    HWND window = makeWindow(4, 4);
    MSG message{window, first, 0, 0, 0, {0, 0}};
    DispatchMessageA(&message);
    DestroyWindow(window);
    DispatchMessageA(&message);
    EXPECT_EQ(messagesNamed(first).size(), 1u);
    EXPECT_EQ(TranslateAcceleratorA(window, nullptr, &message), 0);
}

using MessageLoopDeathTest = MessageLoopTest;

// A test whose program waits for the user without a script would hang; it ends instead.
TEST_F(MessageLoopDeathTest, LoopWithNothingToDoEndsTheRun)
{
    makeWindow(4, 4);
    EXPECT_DEATH(runLoop(), "would wait forever");
    headless::onIdle([] {});
    EXPECT_DEATH(runLoop(), "produced no event");
    headless::onIdle([] { headless::advance(0); });
    EXPECT_DEATH(runLoop(), "produced no event");
}

}  // namespace
