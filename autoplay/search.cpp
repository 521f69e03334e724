#include "autoplay/auto_player.h"
#include "autoplay/no_placement_notice.h"
#include "game/shape_table.h"

namespace {

// The best score a search starts from; a pair must beat it to count as a placement.
constexpr int noPlacementScore = -6553555;

}  // namespace

// Tries the falling piece in every column it can slide to at its own height, in
// each distinct orientation, and for each the next piece from the spawn position
// in all four orientations. Only a strictly better pair replaces the best, so ties
// go to the lowest orientation and then the leftmost column.
AutoPlayer::Target AutoPlayer::search()
{
    searching = true;
    pairsTried = 0;
    int bestScore = noPlacementScore;
    Target best{currentCol, currentOrientation};
    for (int k = 0; k < shapeOrientations; ++k) {
        setMask(nextMaskStores[k].rowTable, nextType, k);
        nextOutlines[k] = outlineOf(nextMaskStores[k].rowTable);
    }
    for (int i = 0; i < distinctOrientations(currentType); ++i) {
        setMask(currentMask, currentType, i);
        // Every trial starts from a first layer equal to the base, so the slides read the base.
        const int left = leftmost(baseGrid, currentMask, currentRow, currentCol);
        const int right = rightmost(baseGrid, currentMask, currentRow, currentCol);
        for (int j = left; j <= right; ++j) {
            copyLayer(firstGrid, baseGrid, firstFill.data(), baseFill.data(), firstTop, baseTop);
            // The slides tested every column but the piece's own: an orientation that
            // does not fit where the piece stands offers only the columns left of it.
            if (!fits(firstGrid, currentMask, currentRow, j)) {
                break;
            }
            const int row = dropRow(firstGrid, currentMask, currentRow, j, firstTop);
            firstCleared = 0;
            place(firstGrid, currentMask, firstFill.data(), row, j, firstTop, firstCleared);
            measure(firstGrid, firstTop, firstProfile);
            prepareDrops();
            const int score = bestNextScore(bestScore);
            if (score > bestScore) {
                bestScore = score;
                best = {j, i};
            }
        }
    }
    if (bestScore == noPlacementScore) {
        showNoPlacementNotice();
    }
    searching = false;
    return best;
}

bool AutoPlayer::isSearching() const
{
    return searching;
}

int AutoPlayer::getPairsTried() const
{
    return pairsTried;
}
