/*
 * Moves the falling piece with stepDown and drop and checks what is left behind: the piece one row
 * lower, or its squares locked into the well, full rows cleared and the next piece brought in.
 * stepDown returns true for a move and false for a lock. A lock raises the stack to the top row of
 * the piece's box if that is higher, and a cleared row lowers it by one. The last test calls
 * clearRow directly, without a piece.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw/device_context.h"
#include "game/board.h"
#include "game/random_number.h"
#include "headless/control.h"
#include "tests/support/board_access.h"
#include "tests/support/board_invariants.h"
#include "tests/support/board_window_test.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

namespace {

using BoardStepDownTest = BoardWindowTest;

// Painted straight into the window; finding it again later shows that nothing was drawn over it.
constexpr COLORREF marker = RGB(1, 2, 3);

// Painting comes last so that the window shows both the well and the placed piece before the step.
void setUp(Board& board, const std::vector<std::string>& well, int type, int orientation, GridPosition at)
{
    BoardAccess::layWell(board, well);
    BoardAccess::placeCurrent(board, type, orientation, at);
    board.paint(true);
}

TEST_F(BoardStepDownTest, StepMovesThePieceOneRowDown)
{
    Board& board = makeBoard();
    setUp(board, {"XXXXXXXXXXX."}, 4, 1, {6, 2});
    EXPECT_TRUE(board.stepDown(false));
    EXPECT_EQ(board.getPieceRow(), 7);
    EXPECT_EQ(board.getPieceCol(), 2);
    // The well starts 25 pixels in from the window's edges and a square is 25 pixels, so row 7
    // gives 25 + 7 * 25 = 200 and column 2 gives 25 + 2 * 25 = 75.
    EXPECT_EQ(board.getPieceOrigin().top, 200);
    EXPECT_EQ(board.getPieceOrigin().left, 75);
    EXPECT_EQ(BoardAccess::probe(board).row, 7);
    EXPECT_EQ(BoardAccess::probe(board).column, 2);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

// The next piece and the preview's new type come from the same call.
TEST_F(BoardStepDownTest, PieceRestingOnTheStackLocksAndTheNextComesIn)
{
    Board& board = makeBoard();
    // The T covers row 18, columns 4 to 6, and its stem fills the gap at row 19, column 5. Column
    // 11 stays open, so the row is not full and the lock clears nothing.
    setUp(board, {"11111.11111."}, 6, 0, {17, 4});
    BoardAccess::setNextType(board, 2);
    board.paint(true);
    // One draw decides the new preview type. It is taken here first, then the seed is set again so
    // that the lock makes the same draw.
    std::srand(7);
    const int newNextType = randomNumber() % 7;
    std::srand(7);

    EXPECT_FALSE(board.stepDown(false));
    EXPECT_EQ(wellPicture(board, 3), (std::vector<std::string>{
                                         "............",
                                         "....666.....",
                                         "11111611111.",
                                     }));
    EXPECT_EQ(board.getStackTop(), 17);  // the box's empty top row counts
    EXPECT_EQ(board.fillAt(18), 3);
    EXPECT_EQ(board.getCurrent().getType(), 2);
    EXPECT_EQ(board.getCurrent().getOrientation(), 0);
    EXPECT_EQ(board.getPieceRow(), 0);
    EXPECT_EQ(board.getPieceCol(), 4);
    EXPECT_EQ(board.getNext().getType(), newNextType);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

TEST_F(BoardStepDownTest, LockBelowTheStackTopLeavesItWhereItIs)
{
    Board& board = makeBoard();
    // Six rows put the stack top at 14. The box's top row is 17, which is lower in the well, so
    // the lock must not move the stack top down to it.
    setUp(board, std::vector<std::string>(6, "1..........."), 0, 0, {17, 4});
    EXPECT_FALSE(board.stepDown(false));
    EXPECT_EQ(board.getStackTop(), 14);
    EXPECT_EQ(checkBoardInvariants(board), "");
}

// Only a lock that clears a row repaints the well: a marker painted into an
// empty square survives a lock that completes nothing.
TEST_F(BoardStepDownTest, LockThatCompletesNoRowRepaintsNoRow)
{
    Board& board = makeBoard();
    setUp(board, {"X..........."}, 0, 0, {17, 4});
    RECT area;
    // The marked pixels lie inside row 19, column 8: (515 - 25) / 25 is 19 and (235 - 25) / 25 is
    // 8. The square locks into columns 5 and 6, so it does not cover the marker itself.
    SetRect(&area, 230, 510, 240, 520);
    FillRect(windowDc, &area, CreateSolidBrush(marker));
    EXPECT_FALSE(board.stepDown(false));
    EXPECT_EQ(pixel(235, 515), marker);
}

struct ClearCase {
    const char* name;
    std::vector<std::string> before;
    int type;
    int orientation;
    GridPosition at;
    std::vector<std::string> after;  // the same number of bottom rows
    int stackTopAfter;
};

// Colours travel with their rows, so each row's digits show where it went.
TEST_F(BoardStepDownTest, LockClearsEveryFullRowOfItsBox)
{
    // The expected stack top is the one after the lock plus the number of cleared rows: 17 + 1, 16
    // + 2, 15 + 4 and 16 + 2. In the third case the stack already reaches row 15, above the bar's
    // box. In the last, rows 16 and 18 each keep a gap and close up over the cleared rows 17 and
    // 19.
    const std::vector<ClearCase> cases{
        {"one row",
         {
             "............",
             "1111.1111111",
         },
         6, 0, {17, 3},
         {
             "............",
             "...666......",
         },
         18},
        {"two adjacent rows under a stack",
         {
             "2...........",
             "3333333.3333",
             "4444444.4444",
         },
         1, 1, {16, 5},
         {
             "............",
             ".......1....",
             "2......1....",
         },
         18},
        {"four rows with an upright bar",
         {
             "5...........",
             "1111111111.1",
             "2222222222.2",
             "3333333333.3",
             "4444444444.4",
         },
         1, 1, {16, 8},
         {
             "............",
             "............",
             "............",
             "............",
             "5...........",
         },
         19},
        {"the second and fourth box rows but not the third",
         {
             "............",
             "5555555.555.",
             "2222222.2222",
             "3333333..333",
             "4444444.4444",
         },
         1, 1, {16, 5},
         {
             "............",
             "............",
             "............",
             "55555551555.",
             "33333331.333",
         },
         18},
    };
    Board& board = makeBoard();
    for (const ClearCase& clear : cases) {
        SCOPED_TRACE(clear.name);
        setUp(board, clear.before, clear.type, clear.orientation, clear.at);
        EXPECT_FALSE(board.stepDown(false));
        EXPECT_EQ(wellPicture(board, static_cast<int>(clear.after.size())), clear.after);
        EXPECT_EQ(board.getStackTop(), clear.stackTopAfter);
        EXPECT_EQ(checkBoardInvariants(board), "");
        EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
    }
}

TEST_F(BoardStepDownTest, DropFallsUnseenAndLocksWhereThePieceComesToRest)
{
    Board& board = makeBoard();
    // The box falls from row 3 to row 16. There the piece's lower square is in row 18, column 3,
    // above the 1 in row 19, and its middle square is in row 17, column 4, above the 2. The piece
    // row of 0 afterwards belongs to the next piece.
    setUp(board, {
                     "....2.......",
                     "1111.111.111",
                 },
          5, 0, {3, 3});
    board.drop();
    EXPECT_EQ(wellPicture(board, 4), (std::vector<std::string>{
                                         "............",
                                         "...555......",
                                         "...52.......",
                                         "1111.111.111",
                                     }));
    EXPECT_EQ(board.getStackTop(), 16);
    EXPECT_EQ(board.getPieceRow(), 0);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

TEST_F(BoardStepDownTest, DropOfAPieceThatCannotFallLocksItInPlace)
{
    Board& board = makeBoard();
    // The lower squares are in row 18, columns 6 and 7, with filled squares right below, so the
    // drop has no row to fall and goes straight to the lock.
    setUp(board, {"11111111.111"}, 3, 0, {16, 6});
    board.drop();
    EXPECT_EQ(wellPicture(board, 4), (std::vector<std::string>{
                                         "............",
                                         ".......33...",
                                         "......33....",
                                         "11111111.111",
                                     }));
    EXPECT_EQ(board.getStackTop(), 16);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

TEST_F(BoardStepDownTest, ClearRowRefusesRowsOutsideTheStack)
{
    Board& board = makeBoard();
    // Rows 18 and 19 are the stack, so 17 and 20 test its two edges. Nothing is painted, as only
    // the board's state is compared.
    BoardAccess::layWell(board, {"1...........", "2..........."});
    const std::string before = boardState(board);
    for (int row : {-1, 0, 17, 20, 22, 40}) {
        board.clearRow(row);
        EXPECT_EQ(boardState(board), before) << "row " << row;
    }
    EXPECT_EQ(checkBoardInvariants(board), "");
}

}  // namespace
