#include "autoplay/evaluation.h"

#include "game/grid_layout.h"

Profile::Profile(int rows, int columns)
    : surface(columns + 2), taken(columns + 2), weightBelow(rows + 1), cellsBelow(rows + 1)
{
}

Evaluation::Evaluation(int rows, int columns)
    : rows(rows), columns(columns), boundaryScores(boundaryScoreTable(columns)), scratch(rows, columns)
{
    for (int k = 0; k <= columns; ++k) {
        flatSteps += boundaryScore(k, 0, 0);
    }
}

int Evaluation::evaluate(const Layer& layer, int firstCleared, int secondCleared) const
{
    measure(layer, scratch);
    const SurfaceTerms terms = surfaceTerms(scratch.surface.data());
    int score = terms.steps + holeScore * scratch.holes + clearingBonus(firstCleared, secondCleared);
    if (terms.singleDeepest) {
        score += wellCellWeight * scratch.weightBelow[terms.besideDeepest];
    }
    return score;
}

// One pass from the bottom row up: the last taken square met in a column is its
// highest. The rows above the top are empty and stay unread; their sums are those
// of the top row.
void Evaluation::measure(const Layer& layer, Profile& profile) const
{
    const Layer::Grid grid = layer.getGrid();
    int* surface = profile.surface.data();
    std::uint64_t* taken = profile.taken.data();
    int* weightBelow = profile.weightBelow.data();
    int* cellsBelow = profile.cellsBelow.data();
    std::fill(surface + 1, surface + columns + 1, rows);
    std::fill(taken + 1, taken + columns + 1, rows < 64 ? ~std::uint64_t{0} << rows : 0);
    const int firstRow = std::clamp(layer.getTop(), 0, rows);
    weightBelow[rows] = 0;
    cellsBelow[rows] = 0;
    for (int row = rows - 1; row >= firstRow; --row) {
        const unsigned char* line = grid[row] + wallColumns - 1;
        const std::uint64_t rowBit = row < 64 ? std::uint64_t{1} << row : 0;
        int rowCells = 0;
        for (int k = 1; k <= columns; ++k) {
            const bool isTaken = line[k] != 0;
            surface[k] = isTaken ? row : surface[k];
            taken[k] |= isTaken ? rowBit : 0;
            rowCells += isTaken ? 1 : 0;
        }
        weightBelow[row] = weightBelow[row + 1] + row * rowCells;
        cellsBelow[row] = cellsBelow[row + 1] + rowCells;
    }
    std::fill(weightBelow, weightBelow + firstRow, weightBelow[firstRow]);
    std::fill(cellsBelow, cellsBelow + firstRow, cellsBelow[firstRow]);
    int depth = 0;  // squares from each column's surface down, taken or not
    for (int k = 1; k <= columns; ++k) {
        depth += rows - surface[k];
    }
    profile.holes = depth - cellsBelow[0];
}

// What each boundary adds for each height of its step, boundary by boundary: the
// step scores times the boundary's weight.
std::vector<int> Evaluation::boundaryScoreTable(int columns)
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
Evaluation::SurfaceTerms Evaluation::surfaceTerms(int* surface) const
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
