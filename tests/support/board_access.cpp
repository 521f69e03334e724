#include "tests/support/board_access.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "draw/cell_size.h"

namespace {

constexpr char freeMark = '.';
constexpr char anyColourMark = 'X';
constexpr int anyColour = 6;

bool validMark(char mark)
{
    return mark == freeMark || mark == anyColourMark || (mark >= '0' && mark <= '6');
}

bool validPicture(const Board& board, const std::vector<std::string>& bottomRows)
{
    if (static_cast<int>(bottomRows.size()) > board.getRows()) {
        ADD_FAILURE() << "well picture has " << bottomRows.size() << " rows; the well has " << board.getRows();
        return false;
    }
    for (std::size_t i = 0; i < bottomRows.size(); ++i) {
        const std::string& line = bottomRows[i];
        if (static_cast<int>(line.size()) != board.getColumns()) {
            ADD_FAILURE() << "well picture line " << i << " \"" << line << "\" is " << line.size()
                          << " wide; the well is " << board.getColumns();
            return false;
        }
        if (!std::all_of(line.begin(), line.end(), validMark)) {
            ADD_FAILURE() << "well picture line " << i << " \"" << line << "\" holds a mark other than . 0-6 X";
            return false;
        }
    }
    return true;
}

}  // namespace

bool BoardAccess::layWell(Board& board, const std::vector<std::string>& bottomRows)
{
    if (!validPicture(board, bottomRows)) {
        return false;
    }
    const int firstPictureRow = board.rows - static_cast<int>(bottomRows.size());
    board.stackTop = board.rows;
    for (int r = board.rows - 1; r >= 0; --r) {
        board.rowFill[r] = 0;
        for (int x = 0; x < board.columns; ++x) {
            const char mark = r >= firstPictureRow ? bottomRows[r - firstPictureRow][x] : freeMark;
            const bool locked = mark != freeMark;
            board.occupied[r][x + wallColumns] = locked ? 1 : 0;
            if (locked) {
                board.cells[r][x + wallColumns].setColour(mark == anyColourMark ? anyColour : mark - '0');
                board.rowFill[r] += 1;
                board.stackTop = r;
            }
        }
    }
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
