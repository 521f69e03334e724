/*
 * Checks what a freshly built board holds before any play: the grid with its walls and floor, the
 * screen position of squares and pieces, the spawn column and the smallest size allowed. The tests
 * build boards directly on the fixture's window and read private state through BoardAccess. Square
 * size is a pair of globals that the constructor reads, so a test that changes them sets them
 * before building the board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dimensions.h"
#include "draw/cell_size.h"
#include "game/board.h"
#include "tests/support/board_access.h"
#include "tests/support/board_invariants.h"
#include "tests/support/board_window_test.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

namespace {

using BoardConstructionTest = BoardWindowTest;

// Pairs are given top first, then left, the reverse of the usual x, y order. The label tells apart
// the several calls a test makes.
void expectPixelPair(PixelPair seen, PixelPair expected, const char* what)
{
    EXPECT_EQ(seen.top, expected.top) << what;
    EXPECT_EQ(seen.left, expected.left) << what;
}

TEST_F(BoardConstructionTest, BuildsAnEmptyWellWithWallsAndFloor)
{
    const Board board(wellRows, wellColumns, {0, 0}, window);
    EXPECT_EQ(board.getRows(), 20);
    EXPECT_EQ(board.getColumns(), 12);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(wellShape(board), std::vector<std::string>(20, "............"));
    // The grid is larger than the playfield: three floor rows below the 20, and three wall columns
    // on each side of the 12, hence 23 by 18. The walls and floor count as occupied but not in a
    // row's fill, which is 0 even for the floor rows.
    for (int r = 0; r < 23; ++r) {
        EXPECT_EQ(board.fillAt(r), 0) << "row " << r;
        for (int k = 0; k < 18; ++k) {
            const bool wallOrFloor = k < 3 || k > 14 || r >= 20;
            EXPECT_EQ(board.occupiedAt(r, k), wallOrFloor) << "square " << r << ", " << k;
        }
    }
    // With nothing locked, the stack top is the row count, one past the last playfield row.
    EXPECT_EQ(board.getStackTop(), 20);
    EXPECT_EQ(BoardAccess::window(board), window);
}

TEST_F(BoardConstructionTest, PlacesSquaresAndPiecesOnTheScreenGeometry)
{
    const Board board(wellRows, wellColumns, {0, 0}, window);
    // Grid column k lies at (k - 2) * 25 and row r at (r + 1) * 25, so column 14 of row 19 is at
    // left 300, top 500, and wall column 0 falls outside the window at -50. Piece columns leave
    // out the three wall columns: piece column 4 is at (4 + 1) * 25 = 125.
    expectPixelPair(BoardAccess::cellPosition(board, 0, 3), {25, 25}, "top-left playfield square");
    expectPixelPair(BoardAccess::cellPosition(board, 19, 14), {500, 300}, "bottom-right playfield square");
    expectPixelPair(BoardAccess::cellPosition(board, 0, 0), {25, -50}, "wall square");
    EXPECT_EQ(board.getPieceRow(), 0);
    EXPECT_EQ(board.getPieceCol(), 4);
    expectPixelPair(board.getPieceOrigin(), {25, 125}, "pieceOrigin");
    expectPixelPair(BoardAccess::spawnOrigin(board), {25, 125}, "spawnOrigin");
    expectPixelPair(BoardAccess::previewOrigin(board), {25, 375}, "previewOrigin");
    // The types are not fixed in advance here, so only their range is checked.
    for (const Piece* piece : {&board.getCurrent(), &board.getNext()}) {
        EXPECT_GE(piece->getType(), 0);
        EXPECT_LT(piece->getType(), 7);
        EXPECT_EQ(piece->getOrientation(), 0);
    }
}

TEST_F(BoardConstructionTest, PaintsNothing)
{
    const ScreenShot before = takeScreenShot(window);
    const Board board(wellRows, wellColumns, {0, 0}, window);
    EXPECT_EQ(screenDifference(before, takeScreenShot(window)), "");
}

struct SpawnCase {
    int columns;
    int spawnColumn;
};

TEST_F(BoardConstructionTest, SpawnColumnIsHalfTheGridLessFive)
{
    // The grid is six columns wider than the well and the halving rounds down: 12 columns give 18
    // / 2 - 5 = 4, and 11 give 17 / 2 - 5 = 3.
    for (const SpawnCase& spawn : std::vector<SpawnCase>{{12, 4}, {11, 3}, {10, 3}, {13, 4}, {20, 8}}) {
        const Board board(20, spawn.columns, {0, 0}, window);
        EXPECT_EQ(BoardAccess::spawn(board).column, spawn.spawnColumn) << spawn.columns << " columns";
        EXPECT_EQ(BoardAccess::spawn(board).row, 0);
        EXPECT_EQ(board.getPieceCol(), spawn.spawnColumn);
    }
}

TEST_F(BoardConstructionTest, GeometryFollowsTheOriginAndTheSquareSize)
{
    cellWidth = 10;
    cellHeight = 20;
    const Board board(6, 5, {7, 30}, window);
    // The normal size is back before any position is read, so the expected values hold only if the
    // board keeps the geometry it was built with. The last floor square, row 8 and column 10, then
    // lies at top 7 + 9 * 20 = 187 and left 30 + 8 * 10 = 110.
    cellWidth = squareSize;
    cellHeight = squareSize;
    expectPixelPair(BoardAccess::cellPosition(board, 0, 3), {7 + 20, 30 + 10}, "top-left playfield square");
    expectPixelPair(BoardAccess::cellPosition(board, 8, 10), {7 + 9 * 20, 30 + 8 * 10}, "bottom-right floor square");
    expectPixelPair(BoardAccess::spawnOrigin(board), {7 + 20, 30 + 10}, "spawnOrigin");
    expectPixelPair(BoardAccess::previewOrigin(board), {7 + 20, 30 + 8 * 10}, "previewOrigin");
}

// A piece's box must fit into the well, or every fit test would look past the walls.
TEST_F(BoardConstructionTest, TakesWellsTooSmallForABoxAsTheSmallestThatHoldsOne)
{
    Board board(1, -3, {0, 0}, window);
    EXPECT_EQ(board.getRows(), Board::minimumWellSide);
    EXPECT_EQ(board.getColumns(), Board::minimumWellSide);
    EXPECT_EQ(checkBoardInvariants(board), "");
    // Where the piece ends up does not matter here; the sequence only has to leave the invariants
    // intact in the tightest well.
    board.drop();
    board.rotate(true);
    board.moveLeft();
    board.moveRight();
    board.addRow(2);
    board.removeRow(3);
    EXPECT_EQ(checkBoardInvariants(board), "");
}

}  // namespace
