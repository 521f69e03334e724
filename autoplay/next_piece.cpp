#include <algorithm>
#include <limits>

#include "autoplay/auto_player.h"
#include "game/shape_table.h"

// The best score of the next piece over the first layer, as placed with
// firstCleared rows cleared, when it beats toBeat; otherwise some score no better
// than toBeat. Its start position is never tested: from a blocked spawn it still
// drops as far as it can and is placed over the cells it overlaps.
int AutoPlayer::bestNextScore(int firstCleared, int toBeat)
{
    int bestScore = std::numeric_limits<int>::min();
    for (int k = 0; k < shapeOrientations; ++k) {
        const Mask mask = shapeMask(nextType, k);
        const Outline& outline = nextOutlines[k];
        const Reach reach = nextReach(mask, outline);
        for (int l = reach.left; l <= reach.right; ++l) {
            // Drops that the first layer's profile cannot score are placed in the
            // second layer and evaluated.
            int score = 0;
            if (!drops.scoreDrop(outline, {nextRow, l}, firstCleared, std::max(toBeat, bestScore), score)) {
                score = placedScore(mask, l, firstCleared);
            }
            bestScore = std::max(bestScore, score);
            ++pairsTried;
        }
    }
    return bestScore;
}

// The columns the next piece slides to from the spawn. While the spawn rows lie
// above the first layer's top, only the walls stop a slide, and a piece that
// starts between them reaches both.
AutoPlayer::Reach AutoPlayer::nextReach(Mask mask, const Outline& outline) const
{
    const int wallLeft = -outline.firstColumn;
    const int wallRight = first.getColumns() - 1 - outline.lastColumn;
    if (first.getTop() >= nextRow + 4 && nextCol >= wallLeft && nextCol <= wallRight) {
        return {wallLeft, wallRight};
    }
    // The second layer equals the first before each trial, so the slides read the first.
    return {first.leftmost(mask, nextRow, nextCol), first.rightmost(mask, nextRow, nextCol)};
}

int AutoPlayer::placedScore(Mask mask, int col, int firstCleared)
{
    second.copyFrom(first);
    const int secondCleared = second.place(mask, second.landingRow(mask, nextRow, col), col);
    return evaluation.evaluate(second, firstCleared, secondCleared);
}
