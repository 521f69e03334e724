#include "autoplay/drop_scorer.h"

#include <algorithm>

#include "autoplay/score_weights.h"

DropScorer::DropScorer(const Layer& layer, const Evaluation& evaluation)
    : layer(layer),
      evaluation(evaluation),
      rows(layer.getRows()),
      columns(layer.getColumns()),
      profile(rows, columns),
      boundary(columns + 1),
      deepestLeft(columns + 2),
      deepestRight(columns + 2),
      surfaceAfter(columns + 2)
{
}

// The deepest of two runs of columns, the left run first: on equal surfaces the
// counts add up and the left run's column stays the leftmost.
DropScorer::Deepest DropScorer::deeper(Deepest left, Deepest right)
{
    if (right.surface > left.surface) {
        return right;
    }
    if (right.surface == left.surface) {
        return {left.surface, left.count + right.count, left.column};
    }
    return left;
}

void DropScorer::prepare()
{
    evaluation.measure(layer, profile);
    const int* surface = profile.surface.data();
    smallest = *std::min_element(surface + 1, surface + columns + 1);
    innerSteps = 0;
    for (int k = 1; k < columns; ++k) {
        boundary[k] = evaluation.boundaryScore(k, surface[k], surface[k + 1]);
        innerSteps += boundary[k];
    }
    const Deepest noColumn{-1, 0, 0};
    deepestLeft[0] = noColumn;
    for (int k = 1; k <= columns; ++k) {
        deepestLeft[k] = deeper(deepestLeft[k - 1], {surface[k], 1, k});
    }
    deepestRight[columns + 1] = noColumn;
    for (int k = columns; k >= 1; --k) {
        deepestRight[k] = deeper({surface[k], 1, k}, deepestRight[k + 1]);
    }
    std::copy(surface, surface + columns + 2, surfaceAfter.begin());
}

// The row where the piece dropped from start comes to rest on the surfaces: each
// column stops it one row above its surface, and the column that stops it first
// decides. False when a cell starts in a wall or on or under its column's
// surface, or when the piece would complete a row there.
bool DropScorer::restsOnSurfaces(const Outline& outline, GridPosition start, int& row) const
{
    const int* surface = profile.surface.data();
    if (start.column + outline.firstColumn < 0 || start.column + outline.lastColumn >= columns) {
        return false;
    }
    row = rows;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        const int k = start.column + j + 1;
        if (outline.highest[j] >= 0) {
            if (start.row + outline.lowest[j] >= surface[k]) {
                return false;
            }
            row = std::min(row, surface[k] - outline.lowest[j] - 1);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (layer.fillAt(row + i) + outline.rowCells[i] == columns) {
            return false;
        }
    }
    return true;
}

// Once the piece rests, the surfaces of its columns move up to it, the free
// squares it covers become holes, and its cells join the row counts.
bool DropScorer::scoreDrop(const Outline& outline, GridPosition start, int firstCleared, int toBeat, int& score)
{
    int row = 0;
    if (!restsOnSurfaces(outline, start, row)) {
        return false;
    }
    const int col = start.column;
    const int* before = profile.surface.data();
    // The piece's columns, counted from 1 like the surfaces.
    const int first = col + outline.firstColumn + 1;
    const int last = col + outline.lastColumn + 1;
    int pieceWeight = 0;  // r x F(r) of the piece's own cells
    for (int i = 0; i < 4; ++i) {
        pieceWeight += (row + i) * outline.rowCells[i];
    }

    int holes = profile.holes;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        if (outline.highest[j] >= 0) {
            const int coveredBelow = before[col + j + 1] - (row + outline.lowest[j]) - 1;
            const int freeBetween = outline.lowest[j] - outline.highest[j] + 1 - outline.columnCells[j];
            holes += coveredBelow + freeBetween;
        }
    }
    // Every boundary flat and every taken square beside the one deepest column is
    // the most the other terms can add.
    const int base = holeScore * holes + clearingBonus(firstCleared, 0);
    const int bound = base + evaluation.getFlatSteps() + wellCellWeight * (profile.weightBelow[0] + pieceWeight);
    if (bound <= toBeat) {
        score = bound;
        return true;
    }

    // surfaceAfter holds the layer's surfaces between drops; the piece's columns
    // are put back before returning.
    int* after = surfaceAfter.data();
    int tallest = smallest;
    Deepest deepest = deepestLeft[first - 1];
    for (int k = first; k <= last; ++k) {
        const int j = k - col - 1;
        if (outline.highest[j] >= 0) {
            after[k] = row + outline.highest[j];
        }
        tallest = std::min(tallest, after[k]);
        deepest = deeper(deepest, {after[k], 1, k});
    }
    deepest = deeper(deepest, deepestRight[last + 1]);
    after[0] = tallest;
    after[columns + 1] = tallest;

    int steps = innerSteps + evaluation.boundaryScore(0, after[0], after[1]) +
                evaluation.boundaryScore(columns, after[columns], after[columns + 1]);
    for (int k = std::max(1, first - 1); k <= std::min(columns - 1, last); ++k) {
        steps += evaluation.boundaryScore(k, after[k], after[k + 1]) - boundary[k];
    }

    score = base + steps;
    if (deepest.count == 1) {
        const int besideDeepest = std::min(after[deepest.column - 1], after[deepest.column + 1]);
        int weight = profile.weightBelow[besideDeepest];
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
