#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "game/board.h"
#include "headless/control.h"
#include "tests/autoplay/auto_player_access.h"
#include "tests/autoplay/search_fixture.h"
#include "tests/support/board_access.h"

namespace {

constexpr UINT_PTR tickTimer = 1;
constexpr int tickInterval = 100;

// The window the notice opens over: it asks for advice on every tick and every
// key, as the game's window does in auto mode and on the single-step key.
struct AdvisingWindow {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (board != nullptr && (message == WM_TIMER || message == WM_KEYDOWN)) {
            answers.push_back(board->advise());
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static Board* board;
    static std::vector<std::optional<Advice>> answers;
};
Board* AdvisingWindow::board = nullptr;
std::vector<std::optional<Advice>> AdvisingWindow::answers;

HWND makeWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = AdvisingWindow::procedure;
    windowClass.hInstance = headless::programInstance();
    windowClass.lpszClassName = "QxStakkoAdviceTest";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowExA(0, "QxStakkoAdviceTest", "", WS_OVERLAPPED | WS_CAPTION, 0, 0, windowWidth, windowHeight,
                                        nullptr, nullptr, headless::programInstance(), nullptr);
    ShowWindow(window, SW_SHOW);
    setWindowDc(GetDC(window));
    cellWidth = squareSize;
    cellHeight = squareSize;
    return window;
}

// Ticks and keys that arrive while the notice is open find the search still under
// way: they get no advice, and the workspace that search is using stays as it was.
// Once the notice is closed the first request has its answer, Down, and the next
// request searches again.
TEST(NoPlacementNoticeTest, RequestsWhileItIsOpenAnswerNothing)
{
    headless::reset();
    const HWND window = makeWindow();
    Board board(wellRows, wellColumns, {0, 0}, window);
    // Four rows taken over the T, so that it fits nowhere it stands or one column
    // to the left, in any orientation.
    std::vector<std::string> well(4, "XXXXXXXXXXX.");
    well.resize(wellRows, "............");
    BoardAccess::layWell(board, well);
    BoardAccess::placeCurrent(board, 6, 1, {0, 4});
    BoardAccess::setNextType(board, 0);
    AdvisingWindow::board = &board;
    AdvisingWindow::answers.clear();
    SetTimer(window, tickTimer, tickInterval, nullptr);

    WorkspaceSnapshot whenOpened;
    WorkspaceSnapshot whenClosed;
    std::size_t answersWhileOpen = 0;
    headless::onMessageBox([&](const headless::MessageBoxRecord&) {
        whenOpened = AutoPlayerAccess::snapshot(board.getAutoPlayer());
        headless::advance(3 * tickInterval);
        headless::pressKey(VK_F4);
        headless::pressKey('F');
        answersWhileOpen = AdvisingWindow::answers.size();
        whenClosed = AutoPlayerAccess::snapshot(board.getAutoPlayer());
        return IDOK;
    });
    headless::pressKey(VK_F4);

    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxRecord& notice = headless::messageBoxes()[0];
    expectNoPlacementNotice(notice);
    EXPECT_TRUE(notice.keysReceived.empty()) << "a box without owner leaves the keys to the window";

    EXPECT_EQ(answersWhileOpen, 5u) << "three ticks and two keys";
    const std::vector<std::optional<Advice>> expected{std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                      std::nullopt, Advice::Down};
    EXPECT_EQ(AdvisingWindow::answers, expected);
    EXPECT_TRUE(whenOpened == whenClosed) << "the requests while it was open changed the workspace";

    KillTimer(window, tickTimer);
    EXPECT_EQ(board.advise(), Advice::Down);
    EXPECT_EQ(headless::messageBoxes().size(), 2u) << "a later request searches, and finds nothing, again";
    AdvisingWindow::board = nullptr;
}

}  // namespace
