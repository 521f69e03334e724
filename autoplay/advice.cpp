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
    const Advice advice = moveTowards(target, current.getType(), current.getOrientation(), pieceCol);
    if (advice != Advice::Rotate || canRotate(false)) {
        return advice;
    }
    // The search may choose an orientation that fits only in columns beside the
    // piece. A turn the board refuses changes nothing, so the same request would
    // ask for it for ever, and in auto mode nothing else moves the piece. Shift
    // towards the target column when the turn can be made there; otherwise let
    // the piece go down as it is. A shift to a column where the turn is refused
    // too could be undone by the next request, and the piece would wander.
    const int step = target.targetCol < pieceCol ? -1 : target.targetCol > pieceCol ? 1 : 0;
    const GridPosition beside{pieceRow, pieceCol + step};
    if (step != 0 && fits(beside) && turnFits(turnedOrientation(false), beside)) {
        return step < 0 ? Advice::Left : Advice::Right;
    }
    return Advice::Down;
}
