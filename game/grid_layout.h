// The layout shared by the board's well and the autoplayer's copies of it.
//
// A grid has the playfield's rows plus three floor rows below, and its columns
// plus three wall columns on each side; walls and floor are always taken, so a
// fit test needs no bounds test. Rows count downward from 0 at the top. A piece's
// position is the grid row and the playfield column of its 4 x 4 box's top-left
// square; box square (i, j) lies on grid square (row + i, column + j + wallColumns).
#pragma once

constexpr int wallColumns = 3;
constexpr int floorRows = 3;

constexpr int gridWidthFor(int columns)
{
    return columns + 2 * wallColumns;
}

constexpr int gridHeightFor(int rows)
{
    return rows + floorRows;
}

// The playfield column at which a new piece's box comes in (4 in a 12-column well).
constexpr int spawnColumnFor(int gridWidth)
{
    return gridWidth / 2 - 5;
}

struct GridPosition {
    int row;     // grid row of the box's top edge
    int column;  // playfield column of the box's left edge
};
