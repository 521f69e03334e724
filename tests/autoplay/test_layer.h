// Layers and masks for the autoplayer's tests, from text pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "autoplay/layer.h"
#include "tests/support/picture_well.h"

// A layer loaded from the well's grid, fill counts and top, as the board loads one.
Layer layerFrom(const PictureWell& well);
Layer layerFrom(const std::vector<std::string>& bottomRows);

// The bottom count rows of the layer's playfield, 'X' for a taken square.
std::vector<std::string> bottomRows(const Layer& layer, int count);

// A 4 x 4 mask drawn as a picture of its four rows, for masks the shape table
// does not hold.
struct TestMask {
    explicit TestMask(const std::array<const char*, 4>& picture);

    Mask mask() const { return squares; }

    unsigned char squares[16];
};
