// Where a mask's cells lie, column by column and row by row: what scoring a drop
// needs to know of the piece.
#pragma once

#include "autoplay/layer.h"

struct Outline {
    int highest[4];  // box row of the column's top cell; -1 for a column without cells
    int lowest[4];   // box row of its bottom cell
    int columnCells[4];
    int rowCells[4];
    int firstColumn;  // box columns of the leftmost and rightmost cells
    int lastColumn;
};

Outline outlineOf(Mask mask);
