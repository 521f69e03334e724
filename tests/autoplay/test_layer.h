// Grids and masks in the autoplayer's layout, built from text pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "autoplay/auto_player.h"

// A well grid with its fill counts and top, laid out from a picture of the
// playfield's bottom rows, top row first: '.' a free square, 'X' a taken one. The
// rows above the picture are free, the walls and floor taken, the fill counts
// follow the picture and the top is the row of its highest taken square (rows for
// an empty well). A picture of the wrong width, with too many rows or another
// character fails the test.
struct TestLayer {
    explicit TestLayer(const std::vector<std::string>& bottomRows, int rows = 20, int columns = 12);
    TestLayer(const TestLayer&) = delete;
    TestLayer& operator=(const TestLayer&) = delete;

    AutoPlayer::Grid grid() const { return rowTable.data(); }
    // The bottom count rows of the playfield in the same picture form.
    std::vector<std::string> bottomRows(int count) const;

    int rows;
    int columns;
    std::vector<unsigned char> squares;
    std::vector<unsigned char*> rowTable;
    std::vector<int> fills;
    int top;
};

// A 4 x 4 mask, from the shape table or from a picture of its four rows.
struct TestMask {
    TestMask(int type, int orientation);
    explicit TestMask(const std::array<const char*, 4>& picture);
    TestMask(const TestMask&) = delete;
    TestMask& operator=(const TestMask&) = delete;

    AutoPlayer::ConstMask mask() const { return rowTable; }

    unsigned char squares[16];
    unsigned char* rowTable[4];
};
