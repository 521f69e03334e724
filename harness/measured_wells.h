// The fixed wells the autoplayer is measured on, typical ones and the kinds
// that are slowest to search; the reference tests check its answers on them.
#pragma once

#include <string>
#include <vector>

#include "app/dimensions.h"
#include "game/grid_layout.h"

struct MeasuredWell {
    const char* name;
    std::vector<std::string> bottomRows;  // as for WellLayout
};

const std::vector<MeasuredWell>& measuredWells();

// The pieces they are measured with: the falling piece at the spawn and the next
// piece, two shapes with four orientations each, the most pairs a well offers.
constexpr int measuredCurrentType = 6;
constexpr int measuredNextType = 5;
constexpr GridPosition spawn{0, spawnColumnFor(gridWidthFor(wellColumns))};
