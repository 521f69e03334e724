#include "tools/autoplay_sim/run/auto_mode_game.h"

#include <windows.h>

#include <optional>

#include "app/commands.h"
#include "app/main_window.h"
#include "game/board.h"
#include "headless/control.h"
#include "host/program_restart.h"
#include "replay/journal_clock.h"
#include "replay/recorder.h"
#include "tools/autoplay_sim/run/program_boxes.h"

namespace {

// A piece needs at most three turns and eleven shifts before it drops; an
// autoplayer still moving it after this many ticks asks for a move the board
// refuses, and in auto mode the game would stand still for good.
constexpr std::int64_t stallTicks = 64;

// In auto mode only locks add squares and only full rows take them away, four
// squares a piece, so the squares on the board and the rows cleared tell how
// many pieces have locked.
std::int64_t piecesLocked(const Board& game)
{
    std::int64_t squares = 0;
    for (int row = 0; row < game.getRows(); ++row) {
        squares += game.fillAt(row);
    }
    return (squares + std::int64_t{game.getColumns()} * game.getRowsCleared()) / 4;
}

class AutoModeUser {
public:
    AutoModeUser(std::int64_t maxPieces, const ScreenWatcher& watcher, const StopRequest& stopRequested)
        : maxPieces(maxPieces), watcher(watcher), stopRequested(stopRequested)
    {
    }

    void onIdle()
    {
        const HWND window = headless::mainWindow();
        if (ended) {
            headless::closeWindow(window);
        } else if (!autoMode) {
            headless::pressKey(VK_F3);
        } else if (autoInterval > 0) {
            headless::pressKey(VK_NEXT);
        } else {
            look();
            if (ended) {
                headless::closeWindow(window);
                return;
            }
            // Up to the next tick and no further, so that each tick is seen.
            ++ticksSinceLock;
            headless::advance(static_cast<int>(headless::timer(window, gameTimer).nextDue - headless::now()));
        }
    }

    int onBox(const headless::MessageBoxRecord& box)
    {
        if (isGameOverBox(box)) {
            // The board still shows the stack that ended the game; the new game
            // starts when this box is answered.
            look();
            end(GameEnd::gameOver);
        } else if (isNoPlacementNotice(box)) {
            ++game.notices;
        }
        return IDOK;
    }

    GameResult result() const
    {
        return game;
    }

private:
    void look()
    {
        if (const std::int64_t pieces = piecesLocked(*board); pieces != game.pieces) {
            game.pieces = pieces;
            ticksSinceLock = 0;
        }
        if (watcher) {
            watcher(game.pieces);
        }
        if (game.pieces >= maxPieces) {
            end(GameEnd::capped);
        } else if (ticksSinceLock >= stallTicks) {
            end(GameEnd::stalled);
        } else if (stopRequested && stopRequested()) {
            end(GameEnd::interrupted);
        }
    }

    void end(GameEnd how)
    {
        game.end = how;
        game.rowsCleared = board->getRowsCleared();
        ended = true;
    }

    std::int64_t maxPieces;
    const ScreenWatcher& watcher;
    const StopRequest& stopRequested;
    GameResult game;
    std::int64_t ticksSinceLock = 0;
    bool ended = false;
};

}  // namespace

GameResult playAutoModeGame(std::uint32_t seed, std::int64_t maxPieces, const ScreenWatcher& watcher,
                            const StopRequest& stopRequested, replay::JournalSink* journal)
{
    restartProgram();
    replay::fixClock(static_cast<std::time_t>(seed));
    AutoModeUser user(maxPieces, watcher, stopRequested);
    headless::onIdle([&user] { user.onIdle(); });
    headless::onMessageBox([&user](const headless::MessageBoxRecord& box) { return user.onBox(box); });
    {
        std::optional<replay::Recorder> recorder;
        if (journal != nullptr) {
            recorder.emplace(*journal, "simulator");
        }
        const int exitCode = headless::runProgram();
        if (recorder) {
            recorder->finish(exitCode);
        }
    }
    restartProgram();
    return user.result();
}
