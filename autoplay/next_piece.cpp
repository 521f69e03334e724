#include <algorithm>
#include <limits>

#include "autoplay/auto_player.h"
#include "game/shape_table.h"

// The best score of the next piece over the first layer, which firstProfile
// measures, when it beats toBeat; otherwise some score no better than toBeat.
// Its start position is never tested: from a blocked spawn it still drops as far
// as it can and is placed over the cells it overlaps.
int AutoPlayer::bestNextScore(int toBeat)
{
    int bestScore = std::numeric_limits<int>::min();
    for (int k = 0; k < shapeOrientations; ++k) {
        nextMask = nextMaskStores[k].rowTable;
        const Outline& outline = nextOutlines[k];
        const Reach reach = nextReach(outline);
        for (int l = reach.left; l <= reach.right; ++l) {
            bestScore = std::max(bestScore, nextScore(outline, l, std::max(toBeat, bestScore)));
            ++pairsTried;
        }
    }
    return bestScore;
}

// The columns the next piece slides to from the spawn. While the spawn rows lie
// above the first layer's top, only the walls stop a slide, and a piece that
// starts between them reaches both.
AutoPlayer::Reach AutoPlayer::nextReach(const Outline& outline) const
{
    const int wallLeft = -outline.firstColumn;
    const int wallRight = columns - 1 - outline.lastColumn;
    if (firstTop >= nextRow + 4 && nextCol >= wallLeft && nextCol <= wallRight) {
        return {wallLeft, wallRight};
    }
    // The second layer equals the first before each trial, so the slides read the first.
    return {leftmost(firstGrid, nextMask, nextRow, nextCol), rightmost(firstGrid, nextMask, nextRow, nextCol)};
}

// Most trials drop the piece from above the stack onto the columns' surfaces and
// complete no row; those are scored from the first layer's profile, without
// placing the piece, and a drop that cannot beat toBeat only as far as that shows.
// The rest are placed in the second layer and evaluated.
int AutoPlayer::nextScore(const Outline& outline, int col, int toBeat)
{
    secondCleared = 0;
    int score = 0;
    if (scoreDrop(outline, col, toBeat, score)) {
        return score;
    }
    copyLayer(secondGrid, firstGrid, secondFill.data(), firstFill.data(), secondTop, firstTop);
    const int row = dropRow(secondGrid, nextMask, nextRow, col, secondTop);
    place(secondGrid, nextMask, secondFill.data(), row, col, secondTop, secondCleared);
    return evaluate(secondGrid, firstCleared, secondCleared, secondTop);
}

AutoPlayer::Outline AutoPlayer::outlineOf(ConstMask mask)
{
    Outline outline{};
    outline.firstColumn = 4;
    outline.lastColumn = -1;
    for (int j = 0; j < 4; ++j) {
        outline.highest[j] = -1;
        for (int i = 0; i < 4; ++i) {
            if (mask[i][j] == 0) {
                continue;
            }
            if (outline.highest[j] < 0) {
                outline.highest[j] = i;
            }
            outline.lowest[j] = i;
            outline.firstColumn = std::min(outline.firstColumn, j);
            outline.lastColumn = j;
            ++outline.columnCells[j];
            ++outline.rowCells[i];
        }
    }
    return outline;
}
