// A well grid in the board's layout, laid out from a text picture: the one way
// tests and benchmarks build a well, for the board and the autoplayer alike.
// It needs no test framework; tests lay wells out through PictureWell
// (tests/support/picture_well.h), which fails the test on a bad picture.
#pragma once

#include <string>
#include <vector>

#include "app/dimensions.h"

// The picture shows the playfield's bottom rows, top row first, one character a
// playfield column: '.' a free square, '0' to '6' a locked square of that
// colour, 'X' a locked square of colour 6. The rows above the picture are free,
// the walls and floor taken. Row fills follow the picture, floor rows 0, and the
// top is the row of its highest locked square (rows for an empty well). A
// picture of the wrong width, with more rows than the well or with another mark
// is named in problem and leaves the well empty.
struct WellLayout {
    explicit WellLayout(const std::vector<std::string>& bottomRows, int rows = wellRows, int columns = wellColumns);
    WellLayout(const WellLayout&) = delete;
    WellLayout& operator=(const WellLayout&) = delete;

    bool valid() const { return problem.empty(); }
    // gridHeight row pointers into squares, each to gridWidth bytes.
    const unsigned char* const* grid() const { return rowTable.data(); }
    // The colour of the locked square at a grid row and playfield column; -1 for a free one.
    int colourAt(int row, int column) const { return colours[static_cast<std::size_t>(row) * columns + column]; }

    std::string problem;  // one line on what is wrong with the picture; empty for a good one
    int rows;
    int columns;
    std::vector<unsigned char> squares;
    std::vector<unsigned char*> rowTable;
    std::vector<int> colours;  // the playfield's rows, row after row
    std::vector<int> fills;    // gridHeight counts
    int top;
};
