#include "tools/autoplay_sim/replay/auto_play_on.h"

#include <windows.h>

#include "app/commands.h"
#include "app/main_window.h"
#include "tools/autoplay_sim/run/program_boxes.h"

namespace {

// As for a game played in auto mode from its start: a piece needs at most
// three turns and eleven shifts before it drops, so an autoplayer still moving
// it after this many ticks asks for a move the board refuses.
constexpr std::int64_t stallTicks = 64;

}  // namespace

AutoPlayOn::AutoPlayOn(const replay::Checkpoints& replayed, std::int64_t maxPieces)
    : locks(replayed), piecesBefore(replayed.pieces()), rowsBefore(replayed.rowsCleared()), maxPieces(maxPieces)
{
    headless::onIdle([this] { onIdle(); });
    headless::onMessageBox([this](const headless::MessageBoxRecord& box) { return onBox(box); });
}

AutoPlayOn::~AutoPlayOn()
{
    headless::onIdle(nullptr);
    headless::onMessageBox(nullptr);
}

GameResult AutoPlayOn::result() const
{
    return played;
}

// A game left paused with the autoplayer on has no tick: Pause starts it
// again. Turned on by F3, the autoplayer plays even while paused.
void AutoPlayOn::onIdle()
{
    const HWND window = headless::mainWindow();
    const headless::TimerInfo tick = headless::timer(window, gameTimer);
    if (!ended) {
        look();
    }
    if (ended) {
        headless::closeWindow(window);
    } else if (!autoMode) {
        headless::pressKey(VK_F3);
    } else if (!tick.running) {
        headless::pressKey(VK_PAUSE);
    } else {
        // Up to the next tick and no further, so that each tick is seen.
        ++ticksSinceLock;
        headless::advance(static_cast<int>(tick.nextDue - headless::now()));
    }
}

int AutoPlayOn::onBox(const headless::MessageBoxRecord& box)
{
    if (isGameOverBox(box)) {
        // The board still shows the stack that ended the game; the new game
        // starts when this box is answered.
        look();
        end(GameEnd::gameOver);
    } else if (isNoPlacementNotice(box)) {
        ++played.notices;
    }
    return IDOK;
}

void AutoPlayOn::look()
{
    locks.look();
    if (const std::int64_t pieces = locks.pieces() - piecesBefore; pieces != played.pieces) {
        played.pieces = pieces;
        ticksSinceLock = 0;
    }
    if (played.pieces >= maxPieces) {
        end(GameEnd::capped);
    } else if (ticksSinceLock >= stallTicks) {
        end(GameEnd::stalled);
    }
}

void AutoPlayOn::end(GameEnd how)
{
    if (!ended) {
        played.end = how;
        played.rowsCleared = locks.rowsCleared() - rowsBefore;
        ended = true;
    }
}
