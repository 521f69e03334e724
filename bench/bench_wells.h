// The fixed wells the autoplayer is measured on.
#pragma once

#include <string>
#include <vector>

struct BenchWell {
    const char* name;
    std::vector<std::string> bottomRows;  // top row first: '.' free, 'X' taken
};

// An empty well, a typical mid-game well, a high ragged stack, and a stack of
// full rows that nearly every trial's box reaches into, so that it takes them out.
const std::vector<BenchWell>& benchWells();

// The falling piece at the spawn and the next piece: two shapes with four
// orientations each, the most pairs a well can offer.
constexpr int benchCurrentType = 6;
constexpr int benchNextType = 5;
