#include "app/main_window.h"

#include "app/commands.h"
#include "app/dimensions.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "game/board.h"
#include "game/random_number.h"

Board* board = nullptr;
int boardRows = wellRows;
int boardColumns = wellColumns;
PixelPair boardOrigin = {0, 0};

namespace {

void placeWindow(HWND window)
{
    const int width = (boardColumns + 8) * cellWidth;
    const int height = (boardRows + 2) * cellHeight;
    const int x = (GetSystemMetrics(SM_CXSCREEN) + 5 - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - 20 - height) / 2;
    MoveWindow(window, x, y, width + windowFrameWidth, height + windowFrameHeight, TRUE);
}

LRESULT onCreate(HWND window)
{
    // The board computes all its geometry from the square size as it builds.
    cellWidth = squareSize;
    cellHeight = squareSize;
    board = new Board(boardRows, boardColumns, boardOrigin, window);
    setWindowDc(GetDC(window));
    // The help box, modal and owned by the still hidden window; nothing ticks yet.
    SendMessageA(window, WM_KEYDOWN, VK_F1, 0);
    placeWindow(window);
    // Seeded again now that the board has drawn its first two pieces.
    seedRandomNumbers();
    SetTimer(window, gameTimer, manualInterval, nullptr);
    return 0;
}

// Every paint request repaints the whole board on the window's own DC; the
// default erase has already laid the black background where the board does not reach.
LRESULT onPaint(HWND window)
{
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    board->paint(true);
    EndPaint(window, &paint);
    return 0;
}

LRESULT onDestroy(HWND window)
{
    KillTimer(window, gameTimer);
    PostQuitMessage(0);
    return 0;
}

}  // namespace

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate(window);
    case WM_PAINT:
        return onPaint(window);
    case WM_KEYDOWN:
        onKeyDown(window, wParam);
        return 0;
    case WM_TIMER:
        onTimer(window);
        return 0;
    case WM_DESTROY:
        return onDestroy(window);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
