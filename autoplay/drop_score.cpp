#include <algorithm>

#include "autoplay/auto_player.h"
#include "autoplay/score_weights.h"

// The deepest of two runs of columns, the left run first: on equal surfaces the
// counts add up and the left run's column stays the leftmost.
AutoPlayer::Deepest AutoPlayer::deeper(Deepest left, Deepest right)
{
    if (right.surface > left.surface) {
        return right;
    }
    if (right.surface == left.surface) {
        return {left.surface, left.count + right.count, left.column};
    }
    return left;
}

// Everything of the first layer's surfaces that no single drop changes: a drop
// changes only the surfaces of its own columns, so only the boundaries beside
// them and the two wall boundaries can change, and the deepest column outside
// them is known from the runs of columns to either side.
void AutoPlayer::prepareDrops()
{
    const int* surface = firstProfile.surface.data();
    drops.smallest = *std::min_element(surface + 1, surface + columns + 1);
    drops.innerSteps = 0;
    for (int k = 1; k < columns; ++k) {
        drops.boundary[k] = boundaryScore(k, surface[k], surface[k + 1]);
        drops.innerSteps += drops.boundary[k];
    }
    const Deepest noColumn{-1, 0, 0};
    drops.deepestLeft[0] = noColumn;
    for (int k = 1; k <= columns; ++k) {
        drops.deepestLeft[k] = deeper(drops.deepestLeft[k - 1], {surface[k], 1, k});
    }
    drops.deepestRight[columns + 1] = noColumn;
    for (int k = columns; k >= 1; --k) {
        drops.deepestRight[k] = deeper({surface[k], 1, k}, drops.deepestRight[k + 1]);
    }
    std::copy(surface, surface + columns + 2, nextSurface.begin());
}

// The row where the next piece dropped from its start in column col comes to
// rest on the first layer's surfaces: each column stops it one row above its
// surface, and the column that stops it first decides. False when a cell starts
// in a wall or on or under its column's surface, or when the piece would complete
// a row there.
bool AutoPlayer::restsOnSurfaces(const Outline& outline, int col, int& row) const
{
    const int* surface = firstProfile.surface.data();
    if (col + outline.firstColumn < 0 || col + outline.lastColumn >= columns) {
        return false;
    }
    row = rows;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        const int k = col + j + 1;
        if (outline.highest[j] >= 0) {
            if (nextRow + outline.lowest[j] >= surface[k]) {
                return false;
            }
            row = std::min(row, surface[k] - outline.lowest[j] - 1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (firstFill[row + i] + outline.rowCells[i] == columns) {
            return false;
        }
    }
    return true;
}

// Sets score to that of the next piece dropped in column col onto the first
// layer's surfaces, equal to placing it and evaluating the result; or, when the
// holes alone hold the drop to a score no better than toBeat, to that bound, which
// is all the search needs of it. Answers false, leaving score alone, when the
// piece does not come to rest on the surfaces: that drop is left to place and
// evaluate.
//
// Once the piece rests, the surfaces of its columns move up to it, the free
// squares it covers become holes, and its cells join the row counts.
bool AutoPlayer::scoreDrop(const Outline& outline, int col, int toBeat, int& score)
{
    int row = 0;
    if (!restsOnSurfaces(outline, col, row)) {
        return false;
    }
    const int* before = firstProfile.surface.data();
    // The piece's columns, counted from 1 like the surfaces.
    const int first = col + outline.firstColumn + 1;
    const int last = col + outline.lastColumn + 1;
    int pieceWeight = 0;  // r x F(r) of the piece's own cells
    for (int i = 0; i < 4; ++i) {
        pieceWeight += (row + i) * outline.rowCells[i];
    }

    int holes = firstProfile.holes;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        if (outline.highest[j] >= 0) {
            const int coveredBelow = before[col + j + 1] - (row + outline.lowest[j]) - 1;
            const int freeBetween = outline.lowest[j] - outline.highest[j] + 1 - outline.columnCells[j];
            holes += coveredBelow + freeBetween;
        }
    }
    // Every boundary flat and every occupied cell beside the one deepest column is
    // the most the other terms can add.
    const int base = holeScore * holes + clearingBonus(firstCleared, 0);
    const int bound = base + flatSteps + wellCellWeight * (firstProfile.weightBelow[0] + pieceWeight);
    if (bound <= toBeat) {
        score = bound;
        return true;
    }

    // nextSurface holds the first layer's surfaces between drops; the piece's
    // columns are put back before returning.
    int* after = nextSurface.data();
    int smallest = drops.smallest;
    Deepest deepest = drops.deepestLeft[first - 1];
    for (int k = first; k <= last; ++k) {
        const int j = k - col - 1;
        if (outline.highest[j] >= 0) {
            after[k] = row + outline.highest[j];
        }
        smallest = std::min(smallest, after[k]);
        deepest = deeper(deepest, {after[k], 1, k});
    }
    deepest = deeper(deepest, drops.deepestRight[last + 1]);
    after[0] = smallest;
    after[columns + 1] = smallest;

    int steps = drops.innerSteps + boundaryScore(0, after[0], after[1]) +
                boundaryScore(columns, after[columns], after[columns + 1]);
    for (int k = std::max(1, first - 1); k <= std::min(columns - 1, last); ++k) {
        steps += boundaryScore(k, after[k], after[k + 1]) - drops.boundary[k];
    }

    score = base + steps;
    if (deepest.count == 1) {
        const int besideDeepest = std::min(after[deepest.column - 1], after[deepest.column + 1]);
        int weight = firstProfile.weightBelow[besideDeepest];
        for (int i = 0; i < 4; ++i) {
            if (row + i >= besideDeepest) {
                weight += (row + i) * outline.rowCells[i];
            }
        }
        score += wellCellWeight * weight;
    }
    for (int k = first; k <= last; ++k) {
        after[k] = before[k];
    }
    return true;
}
