/*
 * Checks a board by recomputing what its stored values should be from its squares, its size and
 * its origin, and collects each mismatch in one shared report. The walls, rows and pixel positions
 * are checked independently of each other, so one broken rule does not hide the next. Only the
 * falling piece's position depends on an earlier result, that its type and orientation are valid.
 * The board is only read, and an empty string means that no rule was broken.
 */
#include "tests/support/board_invariants.h"

#include <sstream>

#include "draw/cell_size.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"
#include "tests/support/board_access.h"
#include "tests/support/failure_report.h"

namespace {

// Takes a grid column, in which playfield column 0 is wallColumns; callers holding a playfield
// column must add that first.
bool inPlayfield(const Board& board, int row, int gridColumn)
{
    return row >= 0 && row < board.getRows() && gridColumn >= wallColumns &&
           gridColumn < board.getColumns() + wallColumns;
}

void checkWallsAndFloor(const Board& board, FailureReport& report)
{
    const int gridHeight = gridHeightFor(board.getRows());
    const int gridWidth = gridWidthFor(board.getColumns());
    for (int r = 0; r < gridHeight; ++r) {
        for (int k = 0; k < gridWidth; ++k) {
            if (!inPlayfield(board, r, k) && !board.occupiedAt(r, k)) {
                report.add() << "wall or floor square (" << r << ", " << k << ") is free";
            }
        }
    }
}

// Rows count downwards, so a smaller stackTop is a higher stack. In a well of 20 rows, stackTop 17
// lets rows 17 to 19 hold locked squares, and one in row 16 is reported. An empty row at or below
// stackTop is accepted, and stackTop 20 fits a well with no locked squares.
void checkRows(const Board& board, FailureReport& report)
{
    const int rows = board.getRows();
    const int stackTop = board.getStackTop();
    // An impossible stackTop does not end the check, because the loop below only compares with it
    // and does not use it as an index.
    if (stackTop < 0 || stackTop > rows) {
        report.add() << "stackTop " << stackTop << " lies outside 0.." << rows;
    }
    for (int r = 0; r < rows; ++r) {
        int count = 0;
        for (int k = wallColumns; k < board.getColumns() + wallColumns; ++k) {
            if (!board.occupiedAt(r, k)) {
                continue;
            }
            // Counted before the colour is judged, so a locked square with a bad colour does not
            // also upset the fill comparison.
            ++count;
            const int colour = board.colourAt(r, k);
            if (colour < 0 || colour >= shapeTypes) {
                report.add() << "locked square (" << r << ", " << k << ") has colour " << colour;
            }
        }
        if (board.fillAt(r) != count) {
            report.add() << "row " << r << " has fill " << board.fillAt(r) << " but holds locked squares (" << count
                         << ")";
        }
        if (count > 0 && r < stackTop) {
            report.add() << "row " << r << ", above stackTop " << stackTop << ", holds locked squares (" << count
                         << ")";
        }
    }
    for (int r = rows; r < gridHeightFor(rows); ++r) {
        if (board.fillAt(r) != 0) {
            report.add() << "floor row " << r << " has fill " << board.fillAt(r);
        }
    }
}

void checkCellPositions(const Board& board, FailureReport& report)
{
    const PixelPair origin = BoardAccess::origin(board);
    for (int r = 0; r < gridHeightFor(board.getRows()); ++r) {
        for (int k = 0; k < gridWidthFor(board.getColumns()); ++k) {
            const PixelPair at = BoardAccess::cellPosition(board, r, k);
            // Column 2 starts at the board's left edge, and the two columns before it lie outside:
            // with 25-pixel squares and the left edge at 0, column 0 belongs at -50 and column 2
            // at 0. Row 0 starts one square below the top edge.
            const PixelPair expected{origin.top + (r + 1) * cellHeight, origin.left + (k - 2) * cellWidth};
            if (at.top != expected.top || at.left != expected.left) {
                report.add() << "square (" << r << ", " << k << ") sits at {" << at.top << ", " << at.left
                             << "}, not {" << expected.top << ", " << expected.left << "}";
            }
        }
    }
}

// Returns whether the piece may be examined further. The type is settled first because the number
// of orientations is looked up by type. For the preview, any orientation but 0 is reported, even
// one its type has.
bool checkShape(const char* name, const Piece& piece, bool preview, FailureReport& report)
{
    const int type = piece.getType();
    const int orientation = piece.getOrientation();
    if (type < 0 || type >= shapeTypes) {
        report.add() << name << " piece has type " << type;
        return false;
    }
    if (orientation < 0 || orientation >= distinctOrientations(type) || (preview && orientation != 0)) {
        report.add() << name << " piece of type " << type << " has orientation " << orientation;
        return false;
    }
    return true;
}

void checkFallingPiece(const Board& board, FailureReport& report)
{
    const int row = board.getPieceRow();
    const int column = board.getPieceCol();
    const int gridColumn = column + wallColumns;
    // The whole 4 x 4 box must fit in the grid, empty squares included, hence the + 3 for its last
    // row and column. Leaving here keeps a stray box from adding a report for each of its squares.
    if (row < 0 || row + 3 >= gridHeightFor(board.getRows()) || gridColumn < 0 ||
        gridColumn + 3 >= gridWidthFor(board.getColumns())) {
        report.add() << "falling piece's box at (" << row << ", " << column << ") leaves the grid";
        return;
    }
    const Piece& current = board.getCurrent();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Only filled squares must lie in the playfield. Empty parts of the box may overlap a
            // wall or the floor, so column can be negative for a piece at the left wall.
            if (current.maskAt(i, j) != 0 && !inPlayfield(board, row + i, gridColumn + j)) {
                report.add() << "falling piece's square (" << row + i << ", " << gridColumn + j
                             << ") lies in a wall or the floor";
            }
        }
    }
    const PixelPair origin = BoardAccess::origin(board);
    const PixelPair at = board.getPieceOrigin();
    // The same formula as in BoardAccess::placeCurrent; the two must change together. A box at
    // column -1 has its left edge on the board's own.
    const PixelPair expected{origin.top + (row + 1) * cellHeight, origin.left + (column + 1) * cellWidth};
    if (at.top != expected.top || at.left != expected.left) {
        report.add() << "pieceOrigin is {" << at.top << ", " << at.left << "}, not {" << expected.top << ", "
                     << expected.left << "} for the box at (" << row << ", " << column << ")";
    }
}

}  // namespace

std::string checkBoardInvariants(const Board& board)
{
    FailureReport report;
    checkWallsAndFloor(board, report);
    checkRows(board, report);
    checkCellPositions(board, report);
    // The result is not needed here, as no later check looks at the preview's mask.
    checkShape("preview", board.getNext(), true, report);
    // A piece without a valid shape has no mask to look at.
    if (checkShape("falling", board.getCurrent(), false, report)) {
        checkFallingPiece(board, report);
    }
    return report.str();
}
