// A game taken over from a replay (replay/take_over.h), played on in
// automatic mode at full speed on the headless layer: what the autoplayer
// would have done from there. The user presses F3 when the autoplayer is
// off, and Pause when the game is paused, then lets the ticks come one at a
// time, at the pace the game was left at. It answers every box: a
// no-placement notice at once, counted; the game-over box ends the game.
// The user closes the window once the game is over, at the piece cap, or
// when the autoplayer stalls.
#pragma once

#include <cstdint>

#include "headless/control.h"
#include "replay/checkpoints.h"
#include "tools/autoplay_sim/run/auto_mode_game.h"

class AutoPlayOn {
public:
    // Installs the layer's handlers, in the idle call handed over; the
    // destructor takes them away. The pieces count on from the replay's.
    AutoPlayOn(const replay::Checkpoints& replayed, std::int64_t maxPieces);
    ~AutoPlayOn();
    AutoPlayOn(const AutoPlayOn&) = delete;
    AutoPlayOn& operator=(const AutoPlayOn&) = delete;

    // Pieces and rows played on, after the replay's, and how the game ended.
    GameResult result() const;

private:
    void onIdle();
    int onBox(const headless::MessageBoxRecord& box);
    void look();
    void end(GameEnd how);

    replay::Checkpoints locks;
    std::int64_t piecesBefore;
    int rowsBefore;
    std::int64_t maxPieces;
    GameResult played;
    std::int64_t ticksSinceLock = 0;
    bool ended = false;
};
