#include "autoplay/layer.h"

#include <algorithm>
#include <cstring>

#include "game/grid_layout.h"

Layer::Layer(int rows, int columns)
    : rows(rows),
      columns(columns),
      gridWidth(gridWidthFor(columns)),
      gridHeight(gridHeightFor(rows)),
      squares(static_cast<std::size_t>(gridHeight) * gridWidth, 1),
      rowTable(gridHeight),
      fills(gridHeight, 0),
      top(rows)
{
    for (int row = 0; row < gridHeight; ++row) {
        rowTable[row] = squares.data() + static_cast<std::size_t>(row) * gridWidth;
        if (row < rows) {
            std::memset(rowTable[row] + wallColumns, 0, columns);
        }
    }
}

void Layer::load(Grid occupied, const int* rowFill, int stackTop)
{
    for (int row = 0; row < gridHeight; ++row) {
        std::memcpy(rowTable[row], occupied[row], gridWidth);
    }
    std::memcpy(fills.data(), rowFill, sizeof(int) * gridHeight);
    top = stackTop;
}

void Layer::copyFrom(const Layer& source)
{
    const int firstRow = std::clamp(std::min(top, source.top), 0, rows);
    for (int row = firstRow; row < gridHeight; ++row) {
        std::memcpy(rowTable[row], source.rowTable[row], gridWidth);
    }
    std::memcpy(fills.data() + firstRow, source.fills.data() + firstRow, sizeof(int) * (gridHeight - firstRow));
    top = source.top;
}

bool Layer::fits(Mask mask, int row, int col) const
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0 && rowTable[row + i][col + j + wallColumns] != 0) {
                return false;
            }
        }
    }
    return true;
}

// The start column is not tested: the answer is col whenever the column to its
// left is blocked, whether or not the piece fits at col.
int Layer::leftmost(Mask mask, int row, int col) const
{
    int x = col;
    while (fits(mask, row, x - 1)) {
        --x;
    }
    return x;
}

int Layer::rightmost(Mask mask, int row, int col) const
{
    int x = col;
    while (fits(mask, row, x + 1)) {
        ++x;
    }
    return x;
}

// The fall through the empty rows above the top is taken in one step: a box lying
// wholly above the top meets nothing but the walls, so when it fits at the lowest
// such row it fits at every row above it.
int Layer::landingRow(Mask mask, int row, int col) const
{
    const int aboveTop = top - 4;
    int y = aboveTop > row && fits(mask, aboveTop, col) ? aboveTop : row;
    while (fits(mask, y + 1, col)) {
        ++y;
    }
    return y;
}

// Cells are written whether or not they were free, and each one counts: a next
// piece tried from a blocked spawn lands over the stack, and a row it overfills
// is not full. The top is measured by the box's top row, not by its highest cell.
int Layer::place(Mask mask, int row, int col)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0) {
                rowTable[row + i][col + j + wallColumns] = mask[i * 4 + j];
                ++fills[row + i];
                top = std::min(top, row);
            }
        }
    }
    // Removing a row moves only the rows above it, which this pass has already
    // looked at, so one pass from the box's top row finds every full row.
    int cleared = 0;
    for (int i = 0; i < 4; ++i) {
        if (fills[row + i] == columns) {
            ++cleared;
            collapseRow(row + i);
        }
    }
    return cleared;
}

// Wall and floor squares are never moved or cleared, and no row above the top is read.
void Layer::collapseRow(int row)
{
    for (int k = row; k > top; --k) {
        std::memcpy(rowTable[k] + wallColumns, rowTable[k - 1] + wallColumns, columns);
        fills[k] = fills[k - 1];
    }
    std::memset(rowTable[top] + wallColumns, 0, columns);
    fills[top] = 0;
    ++top;
}
