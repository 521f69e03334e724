// The fixed weights of the evaluation.
#pragma once

#include <array>

// What one boundary between neighbouring surfaces adds per unit of its weight, by
// the height of its step; steps of maxStep and more share the last entry. Only a
// flat boundary is rewarded.
constexpr std::array<int, 9> stepScores{1, -10, -20, -60, -80, -100, -150, -190, -2000};
constexpr int maxStep = static_cast<int>(stepScores.size()) - 1;
// A boundary's weight grows by this much with each column it lies away from the
// middle of the well, so that the walls count most.
constexpr int boundaryWeightPerColumn = 10;
constexpr int holeScore = -30000;
// Beside the one deepest column each occupied cell adds this much per row index,
// so lower rows weigh more.
constexpr int wellCellWeight = 15;
// One placement that clears this many rows or more earns the bonus.
constexpr int bigClearRows = 3;
constexpr int bigClearBonus = 20000;

constexpr int clearingBonus(int firstCleared, int secondCleared)
{
    return firstCleared >= bigClearRows || secondCleared >= bigClearRows ? bigClearBonus : 0;
}
