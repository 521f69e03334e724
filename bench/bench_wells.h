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

// A well laid out in the board's grid layout, with its fill counts and top.
struct BenchGrid {
    BenchGrid(const std::vector<std::string>& bottomRows, int rows, int columns);

    std::vector<unsigned char> squares;
    std::vector<unsigned char*> rowTable;
    std::vector<int> fills;
    int top;
};
