/*
 * Tries the support checks on boards spoiled on purpose. The tests lay a well through BoardAccess,
 * break one thing at a time and compare the message, so a check that lets a fault through fails
 * here. In the messages board squares and corners give the row or top first, while pixels give x
 * first.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board.h"
#include "tests/support/board_access.h"
#include "tests/support/board_invariants.h"
#include "tests/support/board_window_test.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

namespace {

using ChecksTest = BoardWindowTest;

TEST_F(ChecksTest, InvariantsNameWhatIsBroken)
{
    Board& board = makeBoard();
    BoardAccess::layWell(board, {"..3.........", "XXXXXXXXXXX."});
    EXPECT_EQ(checkBoardInvariants(board), "");

    // The two rows laid are 18 and 19 of 20, so a stackTop of 19 leaves the single 3 in row 18
    // above it.
    BoardAccess::setStackTop(board, 19);
    EXPECT_EQ(checkBoardInvariants(board), "row 18, above stackTop 19, holds locked squares (1)");
    BoardAccess::setStackTop(board, 21);
    EXPECT_NE(checkBoardInvariants(board).find("stackTop 21 lies outside 0..20"), std::string::npos);
    BoardAccess::setStackTop(board, 18);

    // The box column counts from the playfield's left edge, the message's column from the grid's.
    // With walls 3 wide, box column -1 puts a square in grid column 2, and -4 puts the box at -1,
    // off the grid.
    BoardAccess::placeCurrent(board, 6, 0, {5, -1});
    EXPECT_EQ(checkBoardInvariants(board), "falling piece's square (6, 2) lies in a wall or the floor");
    BoardAccess::placeCurrent(board, 6, 0, {5, -4});
    EXPECT_EQ(checkBoardInvariants(board), "falling piece's box at (5, -4) leaves the grid");
    BoardAccess::placeCurrent(board, 1, 2, {5, 4});
    EXPECT_EQ(checkBoardInvariants(board), "falling piece of type 1 has orientation 2");
}

TEST_F(ChecksTest, ScreenCheckSeesSquaresThatWereNotPainted)
{
    Board& board = makeBoard();
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
    // Laying the well changes the board without painting it, so the screen still shows black
    // there. The pixel looked at lies 12 in from the corner: {500, 125} gives x 137 and y 512.
    BoardAccess::layWell(board, {"....2......."});
    EXPECT_EQ(checkScreenMatchesBoard(board, window),
              "locked square at {500, 125}: pixel (137, 512) is RGB(0, 0, 0), not RGB(0, 0, 190)");
    EXPECT_EQ(checkScreenMatchesBoard(board, window, FallingPiece::Shown, {{19, 4}}), "");
    board.paint(true);
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
    BoardAccess::placeCurrent(board, 1, 0, {10, 4});
    EXPECT_NE(checkScreenMatchesBoard(board, window).find("falling piece's square"), std::string::npos);
}

TEST_F(ChecksTest, BadWellPictureFailsAndLeavesTheBoardAlone)
{
    Board& board = makeBoard();
    // The well holds a square beforehand, so that a refused picture that cleared it would show in
    // boardState.
    BoardAccess::layWell(board, {"1..........."});
    const std::string before = boardState(board);
    EXPECT_NONFATAL_FAILURE(BoardAccess::layWell(board, {"1.........."}), "is 11 wide; the well is 12");
    EXPECT_NONFATAL_FAILURE(BoardAccess::layWell(board, {"1.........7."}), "holds a mark other than");
    EXPECT_NONFATAL_FAILURE(BoardAccess::layWell(board, std::vector<std::string>(21, "............")),
                            "has 21 rows; the well has 20");
    EXPECT_EQ(boardState(board), before);
}

}  // namespace
