#include <algorithm>

#include "game/board.h"
#include "game/random_number.h"

// Raises the stack by one row and pushes in a bottom row of random colours with
// holes empty squares in distinct random columns. The falling piece stays where
// it is, even where a raised square now lies under it: the lock skips such a square.
void Board::addRow(int holes)
{
    const int top = stackTop;
    if (top < 1) {
        return;
    }
    // Each hole takes a distinct column, so more than the row has would never be found.
    holes = std::clamp(holes, 0, columns);
    const int bottom = rows - 1;
    const int firstColumn = wallColumns;
    const int endColumn = wallColumns + columns;

    for (int r = top; r < rows; ++r) {
        for (int k = firstColumn; k < endColumn; ++k) {
            cells[r][k].paint(false);
        }
    }
    for (int r = top - 1; r < bottom; ++r) {
        for (int k = firstColumn; k < endColumn; ++k) {
            occupied[r][k] = occupied[r + 1][k];
            cells[r][k].setColour(cells[r + 1][k].getColour());
        }
        rowFill[r] = rowFill[r + 1];
    }

    for (int k = firstColumn; k < endColumn; ++k) {
        occupied[bottom][k] = 1;
        cells[bottom][k].setColour(randomNumber() % shapeTypes);
    }
    rowFill[bottom] = columns - holes;
    // A draw that lands on a hole already made counts for nothing.
    for (int made = 0; made < holes;) {
        const int k = randomNumber() % columns + firstColumn;
        if (occupied[bottom][k] != 0) {
            occupied[bottom][k] = 0;
            ++made;
        }
    }

    for (int r = top - 1; r < rows; ++r) {
        for (int k = firstColumn; k < endColumn; ++k) {
            if (occupied[r][k] != 0) {
                cells[r][k].paint(true);
            }
        }
    }
    stackTop = top - 1;
}

// The rows above close up over the one taken out, and every changed square is
// painted again from the grid; the falling piece is not, where those rows cross it.
void Board::removeRow(int row)
{
    const int top = stackTop;
    if (top >= rows || row < top || row >= rows) {
        return;
    }
    clearRow(row);
    redrawRows(row, top);
}
