#include <algorithm>
#include <cstdlib>

#include "autoplay/auto_player.h"
#include "autoplay/score_weights.h"

// Columns are numbered 1..columns here. A surface is the row of the column's
// highest occupied cell, or rows for an empty column: a larger surface is a lower
// stack. Every hole is an unoccupied cell under its column's surface.
int AutoPlayer::evaluate(ConstGrid grid, int firstCleared, int secondCleared, int top) const
{
    measure(grid, top, scratchProfile);
    const SurfaceTerms terms = surfaceTerms(scratchProfile.surface.data());
    int score = terms.steps + holeScore * scratchProfile.holes + clearingBonus(firstCleared, secondCleared);
    if (terms.singleDeepest) {
        score += wellCellWeight * scratchProfile.weightBelow[terms.besideDeepest];
    }
    return score;
}

// One pass from the bottom row up: the last occupied cell met in a column is its
// highest. The rows above top are empty and stay unread; their weightBelow is that
// of the top row.
void AutoPlayer::measure(ConstGrid grid, int top, Profile& profile) const
{
    int* surface = profile.surface.data();
    int* weightBelow = profile.weightBelow.data();
    std::fill(surface + 1, surface + columns + 1, rows);
    const int firstRow = std::clamp(top, 0, rows);
    int occupied = 0;
    weightBelow[rows] = 0;
    for (int row = rows - 1; row >= firstRow; --row) {
        const unsigned char* line = grid[row] + wallColumns - 1;
        int rowCells = 0;
        for (int k = 1; k <= columns; ++k) {
            const bool taken = line[k] != 0;
            surface[k] = taken ? row : surface[k];
            rowCells += taken ? 1 : 0;
        }
        occupied += rowCells;
        weightBelow[row] = weightBelow[row + 1] + row * rowCells;
    }
    std::fill(weightBelow, weightBelow + firstRow, weightBelow[firstRow]);
    int depth = 0;  // cells from each column's surface down, occupied or not
    for (int k = 1; k <= columns; ++k) {
        depth += rows - surface[k];
    }
    profile.holes = depth - occupied;
}

// What each boundary adds for each height of its step, boundary by boundary: the
// step scores times the boundary's weight.
std::vector<int> AutoPlayer::boundaryScoreTable(int columns)
{
    std::vector<int> table;
    for (int k = 0; k <= columns; ++k) {
        for (const int stepScore : stepScores) {
            table.push_back(stepScore * boundaryWeightPerColumn * std::abs(columns / 2 - k));
        }
    }
    return table;
}

// Sets the wall sentinels, then weighs the boundaries. The deepest column is the
// leftmost of those with the largest surface.
AutoPlayer::SurfaceTerms AutoPlayer::surfaceTerms(int* surface) const
{
    int smallest = surface[1];
    int largest = surface[1];
    for (int k = 1; k <= columns; ++k) {
        smallest = std::min(smallest, surface[k]);
        largest = std::max(largest, surface[k]);
    }
    int deepest = columns;
    int deepestCount = 0;
    for (int k = columns; k >= 1; --k) {
        deepest = surface[k] == largest ? k : deepest;
        deepestCount += surface[k] == largest ? 1 : 0;
    }
    // Each wall counts as high as the tallest column.
    surface[0] = smallest;
    surface[columns + 1] = smallest;

    int steps = 0;
    for (int k = 0; k <= columns; ++k) {
        steps += boundaryScore(k, surface[k], surface[k + 1]);
    }
    return {steps, deepestCount == 1, std::min(surface[deepest - 1], surface[deepest + 1])};
}
