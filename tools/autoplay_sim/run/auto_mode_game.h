// One game of the real program in auto mode, at full speed.
//
// WinMain runs from start to exit on the headless layer, in virtual time, with a
// scripted user: it answers the help box, presses F3, then Page Down until the
// interval is 0, and lets the ticks come one at a time. It answers every box: a
// no-placement notice at once, counted; the game-over box ends the game, and the
// user then closes the window. The user also closes it at the piece cap, when
// the autoplayer stalls, or when asked to stop: the game is then interrupted.
#pragma once

#include <cstdint>
#include <functional>

namespace replay {
class JournalSink;
}

enum class GameEnd { gameOver, capped, stalled, interrupted };

struct GameResult {
    std::int64_t pieces = 0;  // locked, the one that ended the game included
    std::int64_t rowsCleared = 0;
    std::int64_t notices = 0;  // no-placement notices answered
    GameEnd end = GameEnd::gameOver;

    bool operator==(const GameResult&) const = default;
};

// Told each time the screen may have changed, with the pieces locked so far:
// whenever the program waits for the user, and as the game-over box opens.
using ScreenWatcher = std::function<void(std::int64_t piecesLocked)>;
// Asked whenever the program waits for the user: true ends the game where it is.
using StopRequest = std::function<bool()>;

// Plays the game whose pieces the seed deals, from a restarted program, and
// restarts it again afterwards. The process must be linked with the journal
// clock (replay/journal_clock.h), whose fixed seconds are the seed. Given a
// journal, the game is recorded into it as it is played, by host "simulator".
GameResult playAutoModeGame(std::uint32_t seed, std::int64_t maxPieces, const ScreenWatcher& watcher = nullptr,
                            const StopRequest& stopRequested = nullptr, replay::JournalSink* journal = nullptr);
