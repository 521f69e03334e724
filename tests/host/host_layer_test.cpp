// The shared host pieces that follow the layer: the keys that reach a box,
// the clock on a wall clock, and what to show of the main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "headless/control.h"
#include "host/box_keys.h"
#include "host/layer_clock.h"
#include "host/main_window_view.h"
#include "tests/headless/layer_test.h"

namespace {

using HostLayerTest = LayerTest;

// Keys pressed in the disabled owner reach the box; only an answering one that
// came after the watch began counts.
TEST_F(HostLayerTest, BoxKeysSeeTheAnsweringKeysThatReachTheBox)
{
    HWND main = makeWindow(8, 8, true);
    std::vector<bool> answered;
    headless::onMessageBox([&](const headless::MessageBoxRecord& box) {
        // Pressed before the watch is made, so it does not count although Return would answer a
        // box.
        headless::pressKey(VK_RETURN);
        host::BoxKeys keys(box);
        answered.push_back(keys.answerArrived());
        headless::pressKey('S');
        answered.push_back(keys.answerArrived());
        headless::pressKey(VK_ESCAPE);
        answered.push_back(keys.answerArrived());
        // An answering key is reported once: the Escape seen by the look before is not reported
        // again.
        answered.push_back(keys.answerArrived());
        return IDOK;
    });
    MessageBoxA(main, "", "", MB_OK);
    EXPECT_EQ(answered, (std::vector<bool>{false, false, true, false}));
}

TEST_F(HostLayerTest, LayerClockRunsWithTheWallClockAndCatchesUpOnce)
{
    // An offset far from the layer's own time, so that mixing up the two clocks would show.
    constexpr std::int64_t wallStart = 50000;
    HWND window = makeWindow(4, 4);
    headless::advance(30);
    // The clock pairs this wall time with the layer's present time, 30. From then on layer time is
    // 30 plus the wall time passed, so 5 ms later it is 35.
    const host::LayerClock clock(wallStart);
    EXPECT_EQ(clock.layerTime(wallStart + 5), 35);
    EXPECT_EQ(clock.sleepFor(wallStart), std::nullopt) << "no timer runs";

    SetTimer(window, 1, 100, nullptr);
    // The timer was set at 30 and is due at 130; 40 ms on, the layer would be at 70, which leaves
    // 60 to sleep.
    EXPECT_EQ(clock.sleepFor(wallStart + 40), 60) << "due at 130";
    EXPECT_FALSE(clock.timerDue(wallStart + 99));
    EXPECT_TRUE(clock.timerDue(wallStart + 100));
    // An overdue timer gives a sleep of 0, never a negative one.
    EXPECT_EQ(clock.sleepFor(wallStart + 400), 0);

    clock.catchUp(wallStart + 400);
    EXPECT_EQ(messagesNamed(WM_TIMER).size(), 1u) << "three intervals overdue, one tick";
    EXPECT_EQ(headless::now(), 430);
    // The one tick came at 430, so the next is due at 530, not at a multiple counted from the
    // first due time.
    EXPECT_EQ(clock.sleepFor(wallStart + 400), 100);
}

// Right and bottom are exclusive, so equal edges already hold no pixel. The tests ask this and do
// not compare with one particular empty rectangle.
bool isEmpty(const RECT& area)
{
    return area.left >= area.right || area.top >= area.bottom;
}

// Each follow reports what changed since the follow before it, so the steps below build on one
// another and cannot be reordered.
TEST_F(HostLayerTest, MainWindowViewFollowsTheWindowFromItsFirstShowing)
{
    host::MainWindowView view;
    EXPECT_TRUE(isEmpty(view.follow().drawn)) << "no window yet";
    // Style 0 has no frame, so the client area is the full 30 by 40 and starts at the window's own
    // corner, 10, 20.
    HWND main = CreateWindowExA(0, className, "Qx", 0, 10, 20, 30, 40, nullptr, nullptr, headless::programInstance(),
                                nullptr);
    host::MainWindowView::Changes changes = view.follow();
    // The window exists but is not visible yet, and the view does not report it.
    EXPECT_FALSE(changes.made) << "made the first time it shows";

    ShowWindow(main, SW_SHOW);
    changes = view.follow();
    EXPECT_TRUE(changes.made);
    EXPECT_TRUE(changes.shown);
    EXPECT_EQ(changes.drawn, (RECT{0, 0, 30, 40})) << "a new window presents all";
    EXPECT_EQ(view.origin().x, 10);
    EXPECT_EQ(view.origin().y, 20);
    EXPECT_EQ(view.title(), "Qx");
    EXPECT_EQ(view.window(), main);

    RECT square{3, 4, 5, 6};
    FillRect(GetDC(main), &square, CreateSolidBrush(red));
    changes = view.follow();
    EXPECT_FALSE(changes.made || changes.shown || changes.moved || changes.resized);
    // Only the painted part is reported, and the next follow finds nothing, as reporting it uses
    // it up.
    EXPECT_EQ(changes.drawn, square);
    EXPECT_TRUE(isEmpty(view.follow().drawn)) << "nothing drawn since";

    MoveWindow(main, 11, 20, 30, 40, FALSE);
    changes = view.follow();
    EXPECT_TRUE(changes.moved);
    EXPECT_FALSE(changes.resized);
    // The position stays the same and only the width grows, which makes the whole new area due for
    // presenting again.
    MoveWindow(main, 11, 20, 32, 40, FALSE);
    changes = view.follow();
    EXPECT_TRUE(changes.resized);
    EXPECT_EQ(changes.drawn, (RECT{0, 0, 32, 40}));

    ShowWindow(main, SW_HIDE);
    // Painted after hiding, so there is something drawn that the view has to hold back.
    FillRect(GetDC(main), &square, CreateSolidBrush(red));
    changes = view.follow();
    EXPECT_TRUE(changes.hidden);
    EXPECT_TRUE(isEmpty(changes.drawn)) << "nothing presented while hidden";

    DestroyWindow(main);
    changes = view.follow();
    EXPECT_TRUE(changes.gone);
    EXPECT_EQ(view.window(), nullptr);
}

}  // namespace
