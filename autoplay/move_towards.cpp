/*
 * Compares orientation, then column, and answers with one move for the first difference.
 */
#include "autoplay/move_towards.h"

#include "game/shape_table.h"

Advice moveTowards(AutoPlayer::Target target, int type, int orientation, int column)
{
    const int distinct = distinctOrientations(type);
    // With 2 distinct masks, orientations 1 and 3 both reduce to 1, so no turn is asked.
    if (orientation % distinct != target.targetOrientation % distinct) {
        return Advice::Rotate;
    }
    if (target.targetCol < column) {
        return Advice::Left;
    }
    if (target.targetCol > column) {
        return Advice::Right;
    }
    return Advice::Down;
}
