// Where a mask's cells lie, column by column and row by row: what scoring a drop
// needs to know of the piece. In every mask of the shape table each column's
// cells lie next to one another, with no gap between them.
#pragma once

#include "autoplay/layer.h"

struct Outline {
    int highest[4];  // box row of the column's top cell; -1 for a column without cells
    int lowest[4];   // box row of its bottom cell
    int columnCells[4];
    unsigned columnBits[4];  // bit i for a cell in box row i
    int rowCells[4];
    int cells;
    int rowWeight;  // the sum of i x rowCells[i]: at box row r the cells weigh r x cells + rowWeight
    int firstColumn;  // box columns of the leftmost and rightmost cells
    int lastColumn;
};

Outline outlineOf(Mask mask);
