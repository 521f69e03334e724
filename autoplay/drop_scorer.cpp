#include "autoplay/drop_scorer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "autoplay/score_weights.h"

namespace {

// The taken squares of a profile and the rows near full are bits of 64-bit
// words, floor rows included: deeper wells are left to place and evaluate.
constexpr int deepestBitWell = 64 - floorRows;

// How many of a box's four rows a set of bits names.
constexpr int rowsIn(unsigned boxRows)
{
    return static_cast<int>((boxRows & 1U) + ((boxRows >> 1) & 1U) + ((boxRows >> 2) & 1U) + ((boxRows >> 3) & 1U));
}

}  // namespace

DropScorer::DropScorer(const Layer& layer, const Evaluation& evaluation)
    : layer(layer),
      evaluation(evaluation),
      rows(layer.getRows()),
      columns(layer.getColumns()),
      profile(rows, columns),
      boundary(columns + 1),
      deepestLeft(columns + 2),
      deepestRight(columns + 2),
      surfaceAfter(columns + 2),
      clearedSurface(columns + 2)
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
    nearlyFull = 0;
    for (int row = 0; row < std::min(gridHeightFor(rows), 64); ++row) {
        const bool near = static_cast<unsigned>(columns - layer.fillAt(row)) <= 4U;
        nearlyFull |= static_cast<std::uint64_t>(near) << row;
    }
}

// The piece lies between the walls; only its cells' squares are looked at.
bool DropScorer::fitsAt(const Outline& outline, int row, int col) const
{
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        if (((profile.taken[col + j + 1] >> row) & outline.columnBits[j]) != 0) {
            return false;
        }
    }
    return true;
}

// Where the piece dropped from start comes to rest, when every cell starts above
// its column's surface: each column stops it one row above its surface, and the
// column that stops it first decides. Otherwise the taken squares under its
// cells decide.
inline bool DropScorer::landingRow(const Outline& outline, GridPosition start, int& row) const
{
    const int col = start.column;
    if (col + outline.firstColumn < 0 || col + outline.lastColumn >= columns) {
        return false;
    }
    const int* surface = profile.surface.data();
    row = rows;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        if (outline.highest[j] >= 0) {
            const int k = col + j + 1;
            if (start.row + outline.lowest[j] >= surface[k]) {
                return landingAmongSquares(outline, start, row);
            }
            row = std::min(row, surface[k] - outline.lowest[j] - 1);
        }
    }
    return true;
}

// Each column's cells fall to just above the first taken square under its bottom
// cell: with no gap between a column's cells, the bottom one meets a square
// first. A piece blocked at start is dropped as far as it can go, which from a
// free row below is a drop from there. False when the piece is blocked in both
// rows.
bool DropScorer::landingAmongSquares(const Outline& outline, GridPosition start, int& row) const
{
    const int col = start.column;
    int from = start.row;
    if (!fitsAt(outline, from, col)) {
        ++from;
        if (!fitsAt(outline, from, col)) {
            return false;
        }
    }
    row = rows;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        if (outline.highest[j] >= 0) {
            const int below = from + outline.lowest[j] + 1;
            const int firstTaken = below + std::countr_zero(profile.taken[col + j + 1] >> below);
            row = std::min(row, firstTaken - outline.lowest[j] - 1);
        }
    }
    return true;
}

bool DropScorer::scoreDrop(const Outline& outline, GridPosition start, int firstCleared, int toBeat, int& score)
{
    int row = 0;
    if (rows > deepestBitWell || !landingRow(outline, start, row)) {
        return false;
    }
    // The box rows that the piece leaves full, as placing it would count them.
    unsigned full = 0;
    if (((nearlyFull >> row) & 0xFU) != 0) {
        for (int i = 0; i < 4; ++i) {
            if (layer.fillAt(row + i) + outline.rowCells[i] == columns) {
                if (row + i >= rows) {
                    return false;  // a floor row counted full: placing it shows what comes of that
                }
                full |= 1U << i;
            }
        }
    }
    score = full == 0 ? stackedScore(outline, row, start.column, firstCleared, toBeat)
                      : clearingScore(outline, row, start.column, full, firstCleared, toBeat);
    return true;
}

// Once the piece rests, the surfaces of its columns move up to it where it lies
// above them, the free squares it covers become holes, the holes it fills are
// gone, and its cells join the row sums.
inline int DropScorer::stackedScore(const Outline& outline, int row, int col, int firstCleared, int toBeat)
{
    const int* before = profile.surface.data();
    // The piece's columns, counted from 1 like the surfaces.
    const int first = col + outline.firstColumn + 1;
    const int last = col + outline.lastColumn + 1;
    const int pieceWeight = row * outline.cells + outline.rowWeight;  // r x F(r) of the piece's own cells
    int holes = profile.holes;
    for (int j = outline.firstColumn; j <= outline.lastColumn; ++j) {
        if (outline.highest[j] >= 0) {
            const int k = col + j + 1;
            holes += before[k] - std::min(before[k], row + outline.highest[j]) - outline.columnCells[j];
        }
    }
    // Every boundary flat and every taken square beside the one deepest column is
    // the most the other terms can add.
    const int base = holeScore * holes + clearingBonus(firstCleared, 0);
    const int bound = base + evaluation.getFlatSteps() + wellCellWeight * (profile.weightBelow[0] + pieceWeight);
    if (bound <= toBeat) {
        return bound;
    }

    // surfaceAfter holds the layer's surfaces between drops; the piece's columns
    // are put back before returning.
    int* after = surfaceAfter.data();
    int tallest = smallest;
    Deepest deepest = deepestLeft[first - 1];
    for (int k = first; k <= last; ++k) {
        const int j = k - col - 1;
        if (outline.highest[j] >= 0) {
            after[k] = std::min(before[k], row + outline.highest[j]);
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

    int score = base + steps;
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
    return score;
}

// The rows named in full go, and every row above them moves down. A column's new
// surface is its highest taken square that stays, moved down by the removed rows
// under it; the squares that stay are the layer's and the piece's, less those of
// the removed rows.
int DropScorer::clearingScore(const Outline& outline, int row, int col, unsigned full, int firstCleared, int toBeat)
{
    // removedUnder[s]: the removed rows among box rows s to 3. A square in box row
    // p has removedUnder[p + 1] of them under it, a square above the box all of
    // them, a square under the box none.
    int removedUnder[5];
    for (int shift = 0; shift < 5; ++shift) {
        removedUnder[shift] = rowsIn(full >> shift);
    }
    const int cleared = removedUnder[0];
    const std::uint64_t removed = std::uint64_t{full} << row;
    int* after = clearedSurface.data();
    int depth = 0;
    for (int k = 1; k <= columns; ++k) {
        const auto j = static_cast<unsigned>(k - col - 1);
        const std::uint64_t piece = j < 4U ? std::uint64_t{outline.columnBits[j]} << row : 0;
        const int highest = std::countr_zero((profile.taken[k] | piece) & ~removed);
        after[k] = highest + removedUnder[std::clamp(highest - row + 1, 0, 4)];
        depth += rows - after[k];
    }
    int occupied = profile.cellsBelow[0] + outline.cells;
    for (int i = 0; i < 4; ++i) {
        if ((full >> i & 1U) != 0) {
            occupied -= profile.cellsBelow[row + i] - profile.cellsBelow[row + i + 1] + outline.rowCells[i];
        }
    }
    // No square moves down by more than the rows removed, and the removed ones
    // weigh nothing any more.
    const int weightBound =
        profile.weightBelow[0] + row * outline.cells + outline.rowWeight + cleared * (profile.cellsBelow[0] + outline.cells);
    const int base = holeScore * (depth - occupied) + clearingBonus(firstCleared, cleared);
    const int bound = base + evaluation.getFlatSteps() + wellCellWeight * weightBound;
    if (bound <= toBeat) {
        return bound;
    }

    int tallest = after[1];
    Deepest deepest{after[1], 1, 1};
    for (int k = 2; k <= columns; ++k) {
        tallest = std::min(tallest, after[k]);
        deepest = deeper(deepest, {after[k], 1, k});
    }
    after[0] = tallest;
    after[columns + 1] = tallest;
    int score = base;
    for (int k = 0; k <= columns; ++k) {
        score += evaluation.boundaryScore(k, after[k], after[k + 1]);
    }
    if (deepest.count == 1) {
        const int besideDeepest = std::min(after[deepest.column - 1], after[deepest.column + 1]);
        score += wellCellWeight * weightAfterClearing(outline, row, full, cleared, besideDeepest);
    }
    return score;
}

// The sum of r x F(r) over fromRow and every row below it once the piece rests
// at row and the box rows named in full are gone: the rows under the box keep
// their places, the rows of the box that stay move down by the removed rows
// under them, and the rows above the box by all of them.
int DropScorer::weightAfterClearing(const Outline& outline, int row, unsigned full, int cleared, int fromRow) const
{
    const int* weightBelow = profile.weightBelow.data();
    const int* cellsBelow = profile.cellsBelow.data();
    const int boxEnd = std::min(row + 4, rows);
    int weight = weightBelow[std::max(fromRow, boxEnd)];
    int removedBelow = 0;
    for (int i = boxEnd - row - 1; i >= 0; --i) {
        if ((full >> i & 1U) != 0) {
            ++removedBelow;
            continue;
        }
        const int movedTo = row + i + removedBelow;
        if (movedTo >= fromRow) {
            weight += movedTo * (cellsBelow[row + i] - cellsBelow[row + i + 1] + outline.rowCells[i]);
        }
    }
    const int aboveFrom = std::max(fromRow - cleared, 0);
    if (aboveFrom < row) {
        weight += weightBelow[aboveFrom] - weightBelow[row] + cleared * (cellsBelow[aboveFrom] - cellsBelow[row]);
    }
    return weight;
}
