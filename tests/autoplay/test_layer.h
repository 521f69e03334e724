// Layers and masks for the autoplayer's tests, built from text pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "autoplay/layer.h"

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

    Layer::Grid grid() const { return rowTable.data(); }

    int rows;
    int columns;
    std::vector<unsigned char> squares;
    std::vector<unsigned char*> rowTable;
    std::vector<int> fills;
    int top;
};

// A layer loaded from the picture's grid, fill counts and top.
Layer layerFrom(const TestLayer& picture);
Layer layerFrom(const std::vector<std::string>& bottomRows);

// The bottom count rows of the layer's playfield in the same picture form.
std::vector<std::string> bottomRows(const Layer& layer, int count);

// A 4 x 4 mask drawn as a picture of its four rows, for masks the shape table
// does not hold.
struct TestMask {
    explicit TestMask(const std::array<const char*, 4>& picture);

    Mask mask() const { return squares; }

    unsigned char squares[16];
};
