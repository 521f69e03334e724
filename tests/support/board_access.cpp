/*
 * Reads and writes a Board's private members directly, so that a test can reach a position without
 * playing to it. Laying a well also sets stackTop, so a different stackTop has to be set
 * afterwards. The falling piece is placed separately and is not tested against walls or locked
 * squares. The reading functions return copies, which do not follow later changes to the board.
 */
#include "tests/support/board_access.h"

#include <gtest/gtest.h>

#include "draw/cell_size.h"
#include "tests/support/picture_well.h"

bool BoardAccess::layWell(Board& board, const std::vector<std::string>& bottomRows)
{
    const PictureWell well(bottomRows, board.rows, board.columns);
    if (!well.valid()) {
        return false;
    }
    for (int r = 0; r < board.rows; ++r) {
        for (int x = 0; x < board.columns; ++x) {
            board.occupied[r][x + wallColumns] = well.grid()[r][x + wallColumns];
            // A square with a negative colour leaves the cell's earlier colour in place.
            if (well.colourAt(r, x) >= 0) {
                board.cells[r][x + wallColumns].setColour(well.colourAt(r, x));
            }
        }
        board.rowFill[r] = well.fills[r];
    }
    board.stackTop = well.top;
    return true;
}

void BoardAccess::setStackTop(Board& board, int stackTop)
{
    board.stackTop = stackTop;
}

void BoardAccess::placeCurrent(Board& board, int type, int orientation, GridPosition position)
{
    board.current.setShape(type);
    board.current.setOrientation(orientation);
    board.pieceRow = position.row;
    board.pieceCol = position.column;
    // The offset is one square more than the row and column: with 25-pixel squares and the corner
    // at {0, 0}, row 3 and column 4 give {100, 125}. placeAt takes this value, so it has to be set
    // first.
    board.pieceOrigin = {board.originTop + (position.row + 1) * cellHeight,
                         board.originLeft + (position.column + 1) * cellWidth};
    board.current.placeAt(board.pieceOrigin);
}

void BoardAccess::setNextType(Board& board, int type)
{
    board.next.setShape(type);
}

GridPosition BoardAccess::probe(const Board& board)
{
    return {board.probeRow, board.probeCol};
}

GridPosition BoardAccess::spawn(const Board& board)
{
    return {board.spawnRow, board.spawnCol};
}

PixelPair BoardAccess::spawnOrigin(const Board& board)
{
    return board.spawnOrigin;
}

PixelPair BoardAccess::previewOrigin(const Board& board)
{
    return board.previewOrigin;
}

PixelPair BoardAccess::origin(const Board& board)
{
    return {board.originTop, board.originLeft};
}

PixelPair BoardAccess::cellPosition(const Board& board, int row, int gridColumn)
{
    // gridColumn counts the wall columns too. A square outside the grid fails the test and yields
    // {0, 0} instead of reading past the end of cells.
    if (row < 0 || row >= board.gridHeight || gridColumn < 0 || gridColumn >= board.gridWidth) {
        ADD_FAILURE() << "grid square (" << row << ", " << gridColumn << ") lies outside the grid";
        return {0, 0};
    }
    return board.cells[row][gridColumn].getPosition();
}

HWND BoardAccess::window(const Board& board)
{
    return board.window;
}
