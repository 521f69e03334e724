/*
 * Gives each test a shown window on the headless system, a device context for drawing and a fixed
 * square size, then compares board state and pixels around an operation. SetUp must finish before
 * a board is made, since the board takes the window and is painted at once. Key presses reach the
 * fixture through a static pointer, because a window procedure has no object of its own.
 */
#include "tests/support/board_window_test.h"

#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "headless/control.h"
#include "tests/support/well_picture.h"

namespace {

constexpr char className[] = "QxStakkoTest";
// The game's window: title bar, system menu and minimize button.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

}  // namespace

// The fixture whose test is under way, or null between tests; there is room for only one at a
// time.
BoardWindowTest* BoardWindowTest::running = nullptr;

void BoardWindowTest::SetUp()
{
    headless::reset();
    running = this;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = headless::programInstance();
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, className, "", windowStyle, 0, 0, windowWidth, windowHeight, nullptr, nullptr,
                             headless::programInstance(), nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    setWindowDc(GetDC(window));
    // The square size is shared by all drawing code and may be changed elsewhere, so it is set
    // again for each test, before any board takes its pixel positions from it.
    cellWidth = squareSize;
    cellHeight = squareSize;
}

// With the pointer cleared, a late key press gets the default handling and does not touch a
// fixture that is going away.
void BoardWindowTest::TearDown()
{
    running = nullptr;
}

// A second call destroys the earlier board, so references to that one must no longer be used.
Board& BoardWindowTest::makeBoard(int rows, int columns, PixelPair origin)
{
    board = std::make_unique<Board>(rows, columns, origin, window);
    board->paint(true);
    return *board;
}

BoardWindowTest::Unchanged BoardWindowTest::snapshot(const Board& board) const
{
    return {boardState(board), takeScreenShot(window)};
}

void BoardWindowTest::expectUnchanged(const Board& board, const Unchanged& before) const
{
    // Neither expectation stops the test, so a change in both state and picture shows up as two
    // failures.
    EXPECT_EQ(boardState(board), before.state);
    EXPECT_EQ(screenDifference(before.screen, takeScreenShot(window)), "");
}

COLORREF BoardWindowTest::pixel(int x, int y) const
{
    return headless::pixel(window, x, y);
}

// Only records key presses. A paint request gets the default handling, the
// black background, so the board shows only what its own operations painted.
LRESULT CALLBACK BoardWindowTest::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && running != nullptr) {
        const UINT key = static_cast<UINT>(wParam);
        const bool endingGame = running->board != nullptr && running->board->isEndingGame();
        // Recorded before onKey runs, so the entry holds the state the key press met and not what
        // the handler made of it. Before makeBoard there is no board, and endingGame is false.
        running->keys.push_back({key, endingGame, headless::openMessageBoxes(),
                                 static_cast<int>(headless::messageBoxes().size())});
        if (running->onKey) {
            running->onKey(key);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
