/*
 * Checks sideways moves and turns of the falling piece, both those that succeed and those that
 * must change nothing. Each test runs a table of cases on one shared board: setUpCase lays the
 * well, places the piece and paints, then the move runs and the board and screen are compared with
 * what the case expects. A refused move is judged against a snapshot taken just before it.
 */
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

using BoardMovesTest = BoardWindowTest;

// A well of 20 rows whose rows from top down are the picture's, the rest free.
std::vector<std::string> wellFrom(int top, const std::vector<std::string>& rows)
{
    // Index 0 stands for row top, because layWell places the picture at the bottom of the well:
    // with top 10 there are 10 lines, and the second one given is row 11. The caller must pass at
    // most 20 - top lines, as the loop is bounded by rows alone.
    std::vector<std::string> picture(20 - top, "............");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        picture[i] = rows[i];
    }
    return picture;
}

// The position is that of the piece's box, not of its first filled square, so its column can be
// negative. An upright bar fills box column 2 and touches the left wall at column -2.
struct PieceCase {
    const char* name;
    int type;
    int orientation;
    GridPosition at;
    std::vector<std::string> well;  // its bottom rows
};

// Replaces the well and piece the previous case left on the shared board. Painting comes last so
// that the screen shows this starting position; the later screen checks then test what the move
// itself redrew.
void setUpCase(Board& board, const PieceCase& piece)
{
    BoardAccess::layWell(board, piece.well);
    BoardAccess::placeCurrent(board, piece.type, piece.orientation, piece.at);
    board.paint(true);
}

struct ShiftCase {
    PieceCase piece;
    int step;       // -1 left, +1 right
    bool refused;
};

TEST_F(BoardMovesTest, ShiftMovesOneColumnOrNothingAtAll)
{
    // The last two cases differ only in the locked square's row. The T at row 17 fills column 3 in
    // row 18, so a square at column 2 of row 18 blocks it, while one in row 19 lies beside an
    // empty corner of the box and does not.
    const std::vector<ShiftCase> cases{
        {{"T left in the open", 6, 0, {5, 4}, {}}, -1, false},
        {{"T right in the open", 6, 0, {5, 4}, {}}, +1, false},
        {{"T against the left wall", 6, 0, {5, 0}, {}}, -1, true},
        {{"T against the right wall", 6, 0, {5, 9}, {}}, +1, true},
        {{"upright bar against the left wall", 1, 1, {5, -2}, {}}, -1, true},
        {{"upright bar off the left wall", 1, 1, {5, -2}, {}}, +1, false},
        {{"upright bar against the right wall", 1, 1, {5, 9}, {}}, +1, true},
        {{"T beside a locked square", 6, 0, {17, 3}, {"..X.........", "............"}}, -1, true},
        {{"T over a gap beside a locked square", 6, 0, {17, 3}, {"............", "..X........."}}, -1, false},
    };
    Board& board = makeBoard();
    for (const ShiftCase& shift : cases) {
        SCOPED_TRACE(shift.piece.name);
        setUpCase(board, shift.piece);
        const Unchanged before = snapshot(board);
        if (shift.step < 0) {
            board.moveLeft();
        } else {
            board.moveRight();
        }
        // The probe holds the position that was tried, and it keeps it after a refusal: a T at
        // column 0 sent left leaves the probe at -1. That is why this check stands before the
        // refused cases leave the loop.
        const GridPosition probe = BoardAccess::probe(board);
        EXPECT_EQ(probe.row, shift.piece.at.row);
        EXPECT_EQ(probe.column, shift.piece.at.column + shift.step);
        if (shift.refused) {
            expectUnchanged(board, before);
            continue;
        }
        EXPECT_EQ(board.getPieceRow(), shift.piece.at.row);
        EXPECT_EQ(board.getPieceCol(), shift.piece.at.column + shift.step);
        EXPECT_EQ(checkBoardInvariants(board), "");
        EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
    }
}

// The list's length also sets how many turns are made, each starting from where the last one
// ended.
struct TurnCase {
    int type;
    bool counterClockwise;
    std::vector<int> orientations;  // after each turn, from orientation 0
};

TEST_F(BoardMovesTest, TurnsFollowTheShapesOrientations)
{
    // Four turns bring every shape back to orientation 0: type 0 has one orientation, types 1 to 3
    // alternate between two, and types 4 to 6 go through four, in opposite orders for the two
    // directions.
    std::vector<TurnCase> cases{{0, false, {0, 0, 0, 0}}, {0, true, {0, 0, 0, 0}}};
    for (int type = 1; type <= 3; ++type) {
        cases.push_back({type, false, {1, 0, 1, 0}});
        cases.push_back({type, true, {1, 0, 1, 0}});
    }
    for (int type = 4; type <= 6; ++type) {
        cases.push_back({type, false, {1, 2, 3, 0}});
        cases.push_back({type, true, {3, 2, 1, 0}});
    }
    Board& board = makeBoard();
    for (const TurnCase& turn : cases) {
        SCOPED_TRACE("type " + std::to_string(turn.type) + (turn.counterClockwise ? " to the left" : " to the right"));
        // Row 8, column 4 of an empty well leaves room for every orientation, so no turn here can
        // be refused.
        setUpCase(board, {"", turn.type, 0, {8, 4}, {}});
        for (int expected : turn.orientations) {
            board.rotate(turn.counterClockwise);
            EXPECT_EQ(board.getCurrent().getOrientation(), expected);
            EXPECT_EQ(board.getPieceRow(), 8);
            EXPECT_EQ(board.getPieceCol(), 4);
            EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
        }
    }
}

struct RefusedTurnCase {
    PieceCase piece;
    bool counterClockwise;
};

// A turn happens in place or not at all, even where a shift of one column
// would have made room.
TEST_F(BoardMovesTest, TurnIntoAWallTheFloorOrTheStackIsRefused)
{
    // Each piece fits as placed, but the turned shape needs a taken square. The bar at column -1
    // would lie across columns -1 to 2, into the left wall; at column 9 it would reach column 12,
    // one past the last. The T on the floor would need row 20, and the T at row 5 needs the locked
    // square at row 5, column 5.
    const std::vector<RefusedTurnCase> cases{
        {{"upright bar one column off the left wall", 1, 1, {5, -1}, {}}, false},
        {{"upright bar at the right wall", 1, 1, {5, 9}, {}}, true},
        {{"T resting on the floor, turning right", 6, 2, {18, 4}, {}}, false},
        {{"T resting on the floor, turning left", 6, 2, {18, 4}, {}}, true},
        {{"T under a locked square", 6, 0, {5, 4}, wellFrom(5, {".....X......"})}, false},
        {{"S beside a locked square", 3, 0, {10, 4}, wellFrom(10, {"............", "....X......."})}, true},
    };
    Board& board = makeBoard();
    for (const RefusedTurnCase& turn : cases) {
        SCOPED_TRACE(turn.piece.name);
        setUpCase(board, turn.piece);
        // Taken after setUpCase has painted, so that any difference found later comes from the
        // turn alone.
        const Unchanged before = snapshot(board);
        board.rotate(turn.counterClockwise);
        expectUnchanged(board, before);
    }
}

}  // namespace
