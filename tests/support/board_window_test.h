// A fixture for tests that paint: a shown headless window of the game's size,
// its device context as windowDc and squares of 25 pixels.
//
//     TEST_F(BoardWindowTest, Something) {
//         Board& board = makeBoard();        // the game's 20 x 12 well, painted whole
//         BoardAccess::layWell(board, {...});
//         board.paint(true);
//         ...
//         EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
//     }
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "game/board.h"
#include "tests/support/screen_check.h"

class BoardWindowTest : public ::testing::Test {
protected:
    // A key press that reached the window, with what stood at that moment.
    struct KeyPress {
        UINT key;
        bool endingGame;  // the board's isEndingGame()
        int openBoxes;    // message boxes open
        int boxesShown;   // message boxes shown so far, open or closed
    };

    void SetUp() override;
    void TearDown() override;

    // Builds a board on the window with its corner at origin, paints it whole and
    // keeps it for the test; the window's key presses go to onKey afterwards.
    Board& makeBoard(int rows = wellRows, int columns = wellColumns, PixelPair origin = {0, 0});
    COLORREF pixel(int x, int y) const;

    // The board's whole state and every pixel of the window, to show that an
    // operation changed nothing: take one before, expect it unchanged after.
    struct Unchanged {
        std::string state;
        ScreenShot screen;
    };
    Unchanged snapshot(const Board& board) const;
    void expectUnchanged(const Board& board, const Unchanged& before) const;

    HWND window = nullptr;
    std::unique_ptr<Board> board;
    std::vector<KeyPress> keys;           // every WM_KEYDOWN the window received, in order
    std::function<void(UINT key)> onKey;  // what the window does with a key press beyond recording it

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static BoardWindowTest* running;
};
