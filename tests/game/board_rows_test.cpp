/*
 * Raises the well with addRow and closes it up with removeRow, then compares the rows, the stack
 * top and the window with what should be there. Wells are read back as text, a dot for an empty
 * square and a digit for a colour. Rows run from 0 at the top to 19, and the stack top is the row
 * where the stack starts, 20 when it has none. The last two tests also let stepDown lock a falling
 * piece after the rows have moved under it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/random_number.h"
#include "tests/support/board_access.h"
#include "tests/support/board_invariants.h"
#include "tests/support/board_window_test.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

namespace {

using BoardRowsTest = BoardWindowTest;

// Lists the bottom rows of the well, the last string being row 19. The paint comes second so that
// the window already shows this well when a test makes its call.
void setUp(Board& board, const std::vector<std::string>& well)
{
    BoardAccess::layWell(board, well);
    board.paint(true);
}

// The columns of the holes are drawn at random, so tests that set no seed compare the number of
// holes instead of the row itself.
int holesIn(const std::string& row)
{
    return static_cast<int>(std::count(row.begin(), row.end(), '.'));
}

// The colours come one draw a column from the left, then the holes.
TEST_F(BoardRowsTest, AddOnAnEmptyWellPushesInOneRowWithOneHole)
{
    Board& board = makeBoard();
    // The expected row is built from the draws addRow will make: twelve for the colours, a
    // thirteenth for the hole. Seeding with 11 again before the call rewinds the sequence, so a
    // draw added or reordered in addRow would give a different row.
    std::srand(11);
    std::string expected;
    for (int column = 0; column < 12; ++column) {
        expected += static_cast<char>('0' + randomNumber() % 7);
    }
    expected[randomNumber() % 12] = '.';
    std::srand(11);

    board.addRow(1);
    EXPECT_EQ(wellPicture(board, 2), (std::vector<std::string>{"............", expected}));
    EXPECT_EQ(board.fillAt(19), 11);
    EXPECT_EQ(board.getStackTop(), 19);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

TEST_F(BoardRowsTest, AddRaisesEveryRowAndRepaintsTheStack)
{
    Board& board = makeBoard();
    setUp(board, {
                     "...2........",
                     "..3333......",
                     "44444.444444",
                 });
    board.addRow(1);
    const std::vector<std::string> after = wellPicture(board, 4);
    // The pushed-in row is left out of the exact comparison because its colours and hole are
    // random. The laid rows start at row 17, so one push puts the stack top at 16.
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), (std::vector<std::string>{
                                                                            "...2........",
                                                                            "..3333......",
                                                                            "44444.444444",
                                                                        }));
    EXPECT_EQ(holesIn(after.back()), 1);
    EXPECT_EQ(board.getStackTop(), 16);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

struct HoleCase {
    int asked;
    int made;
};

// Every hole takes a column of its own, so a row cannot have more than its width.
TEST_F(BoardRowsTest, HolesAreClampedToTheRowsWidth)
{
    const std::vector<HoleCase> cases{{0, 0}, {3, 3}, {12, 12}, {13, 12}, {1000, 12}, {-1, 0}, {-50, 0}};
    Board& board = makeBoard();
    for (const HoleCase& holes : cases) {
        SCOPED_TRACE("addRow(" + std::to_string(holes.asked) + ")");
        // Laying the well again gives each case the same start: the stack top at row 19, which one
        // push brings to 18.
        setUp(board, {"1..........."});
        board.addRow(holes.asked);
        const std::vector<std::string> after = wellPicture(board, 2);
        EXPECT_EQ(after[0], "1...........");
        EXPECT_EQ(holesIn(after[1]), holes.made);
        EXPECT_EQ(board.fillAt(19), 12 - holes.made);
        EXPECT_EQ(board.getStackTop(), 18);
        EXPECT_EQ(checkBoardInvariants(board), "");
        EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
    }
}

// A full row pushed in stays: only a lock looks for full rows.
TEST_F(BoardRowsTest, AddedRowWithoutHolesIsNotCleared)
{
    Board& board = makeBoard();
    board.addRow(0);
    EXPECT_EQ(wellShape(board, 1), (std::vector<std::string>{"XXXXXXXXXXXX"}));
    EXPECT_EQ(board.fillAt(19), 12);
}

TEST_F(BoardRowsTest, AddWhenTheStackReachesTheTopDoesNothing)
{
    Board& board = makeBoard();
    // Nineteen rows put the stack top at row 1, so the first add still has room and brings it to
    // 0. The second add finds the stack at the top row and must leave the board as the snapshot
    // holds it.
    std::vector<std::string> well(19, "....1.......");
    setUp(board, well);
    BoardAccess::placeCurrent(board, 1, 1, {0, 7});
    board.paint(true);
    board.addRow(1);
    EXPECT_EQ(board.getStackTop(), 0);
    EXPECT_EQ(wellShape(board, 20).front(), "....X.......");
    EXPECT_EQ(checkBoardInvariants(board), "");

    const Unchanged before = snapshot(board);
    board.addRow(1);
    expectUnchanged(board, before);
}

TEST_F(BoardRowsTest, RemoveTakesOutTheBottomRowAndClosesUp)
{
    Board& board = makeBoard();
    setUp(board, {
                     "...2........",
                     "..3333......",
                     "444444444444",
                 });
    board.removeRow(19);
    EXPECT_EQ(wellPicture(board, 3), (std::vector<std::string>{
                                         "............",
                                         "...2........",
                                         "..3333......",
                                     }));
    EXPECT_EQ(board.getStackTop(), 18);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
}

// A lock counts its box's empty top row into the stack, so an empty well can
// still have a stack top below the top of the well.
TEST_F(BoardRowsTest, RemoveOnAnEmptyWellRaisesTheStackTopUntilTheTop)
{
    Board& board = makeBoard();
    BoardAccess::setStackTop(board, 18);
    // The stack top goes from 18 to 19 to 20. At 20 the stack has no rows, so row 19 lies outside
    // it and the third call changes nothing.
    board.removeRow(19);
    EXPECT_EQ(board.getStackTop(), 19);
    board.removeRow(19);
    EXPECT_EQ(board.getStackTop(), 20);

    const Unchanged before = snapshot(board);
    board.removeRow(19);
    expectUnchanged(board, before);
}

TEST_F(BoardRowsTest, RemoveRefusesRowsOutsideTheStack)
{
    Board& board = makeBoard();
    setUp(board, {"2...........", "3..........."});
    const std::string before = boardState(board);
    for (int row : {-1, 5, 17, 20, 22, 100}) {
        board.removeRow(row);
        EXPECT_EQ(boardState(board), before) << "row " << row;
    }
}

// Rows that move under the falling piece are not corrected: the piece locks at
// its next step down, and a lock leaves a square already taken as it is.
TEST_F(BoardRowsTest, PieceThatRestedOnTheStackLocksOverTheRaisedSquare)
{
    Board& board = makeBoard();
    setUp(board, {"....5......."});
    // The square fills rows 1 and 2 and columns 1 and 2 of its box, so here it covers rows 17 and
    // 18, columns 4 and 5, resting on the 5 in row 19. The add lifts that 5 to row 18, column 4,
    // into the piece.
    BoardAccess::placeCurrent(board, 0, 0, {16, 3});
    board.paint(true);
    board.addRow(1);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window, FallingPiece::MayBeBlanked), "");

    EXPECT_FALSE(board.stepDown(false));
    const std::vector<std::string> after = wellPicture(board, 3);
    EXPECT_EQ(after[0], "....00......");
    EXPECT_EQ(after[1], "....50......");
    EXPECT_EQ(board.getStackTop(), 16);
    EXPECT_EQ(checkBoardInvariants(board), "");
}

TEST_F(BoardRowsTest, PieceOneRowAboveTheStackRestsOnItAfterAnAdd)
{
    Board& board = makeBoard();
    setUp(board, {"....5......."});
    // Starting one row higher, the square covers rows 16 and 17, and the 5 raised to row 18 ends
    // up right under it without overlap. The lock then puts the stack top at the box's own row,
    // 15.
    BoardAccess::placeCurrent(board, 0, 0, {15, 3});
    board.paint(true);
    board.addRow(1);
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");

    EXPECT_FALSE(board.stepDown(false));
    EXPECT_EQ(wellPicture(board, 4)[1], "....00......");
    EXPECT_EQ(wellPicture(board, 4)[2], "....5.......");
    EXPECT_EQ(board.getStackTop(), 15);
    EXPECT_EQ(checkBoardInvariants(board), "");
}

}  // namespace
