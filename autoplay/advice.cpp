#include "autoplay/auto_player.h"
#include "autoplay/move_towards.h"
#include "game/board.h"

std::optional<Advice> Board::advise()
{
    // A tick or key that arrives while an earlier search's notice is open must
    // leave that search's workspace alone.
    if (autoPlayer->isSearching()) {
        return std::nullopt;
    }
    autoPlayer->load(occupied.data(), rowFill.data(), stackTop, current, next, {pieceRow, pieceCol},
                     current.getOrientation());
    const AutoPlayer::Target target = autoPlayer->search();
    return moveTowards(target, current.getType(), current.getOrientation(), pieceCol);
}
