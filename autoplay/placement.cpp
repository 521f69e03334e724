#include <cstring>

#include "autoplay/auto_player.h"

// Only the piece's own cells are looked at; the walls and floor stop every slide
// before a looked-at cell can leave the grid.
bool AutoPlayer::fits(ConstGrid grid, ConstMask mask, int row, int col) const
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i][j] != 0 && grid[row + i][col + j + wallColumns] != 0) {
                return false;
            }
        }
    }
    return true;
}

// The start column is not tested: the answer is col whenever the column to its
// left is blocked, whether or not the piece fits at col.
int AutoPlayer::leftmost(ConstGrid grid, ConstMask mask, int row, int col) const
{
    int x = col;
    while (fits(grid, mask, row, x - 1)) {
        --x;
    }
    return x;
}

int AutoPlayer::rightmost(ConstGrid grid, ConstMask mask, int row, int col) const
{
    int x = col;
    while (fits(grid, mask, row, x + 1)) {
        ++x;
    }
    return x;
}

int AutoPlayer::landingRow(ConstGrid grid, ConstMask mask, int row, int col) const
{
    int y = row;
    while (fits(grid, mask, y + 1, col)) {
        ++y;
    }
    return y;
}

// landingRow, with the fall through the empty rows above the layer's top taken in
// one step: a box lying wholly above the top meets nothing but the walls, so when
// it fits at the lowest such row it fits at every row above it.
int AutoPlayer::dropRow(ConstGrid grid, ConstMask mask, int row, int col, int top) const
{
    const int aboveTop = top - 4;
    if (aboveTop > row && fits(grid, mask, aboveTop, col)) {
        return landingRow(grid, mask, aboveTop, col);
    }
    return landingRow(grid, mask, row, col);
}

// Cells are written whether or not they were free, and each one counts: a next
// piece tried from a blocked spawn lands over the stack, and a row it overfills
// is not full.
void AutoPlayer::place(Grid grid, ConstMask mask, int* fills, int row, int col, int& top, int& cleared) const
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i][j] != 0) {
                grid[row + i][col + j + wallColumns] = mask[i][j];
                ++fills[row + i];
                if (row < top) {
                    top = row;
                }
            }
        }
    }
    // Removing a row moves only the rows above it, which this pass has already
    // looked at, so one pass from the box's top row finds every full row.
    for (int i = 0; i < 4; ++i) {
        if (fills[row + i] == columns) {
            ++cleared;
            collapseRow(grid, fills, top, row + i);
        }
    }
}

void AutoPlayer::collapseRow(Grid grid, int* fills, int& top, int row) const
{
    for (int k = row; k > top; --k) {
        std::memcpy(grid[k] + wallColumns, grid[k - 1] + wallColumns, columns);
        fills[k] = fills[k - 1];
    }
    std::memset(grid[top] + wallColumns, 0, columns);
    fills[top] = 0;
    ++top;
}
