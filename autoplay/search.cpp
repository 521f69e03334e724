#include "autoplay/auto_player.h"
#include "autoplay/no_placement_notice.h"
#include "game/shape_table.h"

namespace {

// The best score a search starts from; a pair must beat it to count as a placement.
constexpr int noPlacementScore = -6553555;

}  // namespace

// Only a strictly better pair replaces the best, so ties go to the lowest
// orientation and then the leftmost column.
AutoPlayer::Target AutoPlayer::search()
{
    searching = true;
    pairsTried = 0;
    int bestScore = noPlacementScore;
    Target best{currentCol, currentOrientation};
    for (int k = 0; k < shapeOrientations; ++k) {
        nextOutlines[k] = outlineOf(shapeMask(nextType, k));
    }
    for (int i = 0; i < distinctOrientations(currentType); ++i) {
        const Mask mask = shapeMask(currentType, i);
        // Every trial starts from a first layer equal to the base, so the slides read the base.
        const int left = base.leftmost(mask, currentRow, currentCol);
        const int right = base.rightmost(mask, currentRow, currentCol);
        for (int j = left; j <= right; ++j) {
            // The slides tested every column but the piece's own: an orientation that
            // does not fit where the piece stands offers only the columns left of it.
            if (!base.fits(mask, currentRow, j)) {
                break;
            }
            first.copyFrom(base);
            const int firstCleared = first.place(mask, first.landingRow(mask, currentRow, j), j);
            drops.prepare();
            const int score = bestNextScore(firstCleared, bestScore);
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
