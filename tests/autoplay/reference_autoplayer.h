// The autoplayer's scoring and search written the plain way, step by step from
// the rules: whole-layer copies, every playfield row read, each term summed on its
// own. Tests hold the AutoPlayer's answers against it on many wells.
#pragma once

#include <vector>

#include "game/grid_layout.h"
#include "tests/support/picture_well.h"

namespace reference {

struct Well {
    explicit Well(const PictureWell& well);  // its squares, fill counts and top

    int rows;
    int columns;
    std::vector<std::vector<unsigned char>> cells;  // gridHeight rows of gridWidth bytes
    std::vector<int> fills;
    int top;
};

int evaluate(const Well& well, int firstCleared, int secondCleared);

struct Answer {
    int column;
    int orientation;
    bool noPlacement;  // nothing scored above the starting best score
    int pairs;         // placement pairs scored
};
Answer search(const Well& base, int currentType, int currentOrientation, GridPosition current, int nextType);

}  // namespace reference
