// Taking a replay over, to play on from any moment of its journal: the player
// replays the journal up to the moment, then hands the program, inside the
// idle call it has come to, to what plays on: a host's own play, with its
// player's keys on its own clock (host/host_loop.h), or the simulator's
// autoplayer. The game taken over has the replay's lines before that idle call
// as its journal's first, then its new play (the Recorder made for it), so
// that it replays whole and can be taken over again.
//
// Only an idle call is handed over, where no box is open and the program
// waits for its host; a moment inside a box moves on to the first idle call
// after the journal's answer to it, and the outcome's line says so. A journal
// cut short that runs out at an idle call before the moment is taken over
// there, at its end.
//
// The idle call handed over is the new play's first. In it the player has the
// main window drawn again (an invalidate of its client area, which the new
// play's journal holds as its first line), as a host that takes a window over
// shows it afresh: so the call gives the program something to do, however
// long the new play's first input takes to come.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "replay/checkpoints.h"
#include "replay/journal.h"
#include "replay/journal_position.h"

namespace replay {

// What the player leaves the host that plays on.
struct HandOver {
    int line = 0;                 // the journal's line the new play takes the place of, or one past its last
    std::span<const Event> kept;  // the journal's events before that line
    Checkpoints checkpoints;      // as the replay has met them
    std::optional<std::time_t> seed;  // the journal's seed, once the program has read it
    std::string said;   // the outcome's line: "taken over at line 523", or where the moment moved on from
};

struct TakeOver {
    // The first idle call past this moment is handed over; nothing while none
    // is wanted. A viewer sets it as the replay goes, in its pacer's step.
    std::optional<Position> moment;
    // Called in that idle call, once the player watches the layer and the
    // clock no more: installs the layer's handlers of what plays on, and what
    // records it. False, having installed nothing, when it cannot play on (it
    // has said why): the player then ends the program as a stopped replay.
    std::function<bool(const HandOver&)> playOn;
};

}  // namespace replay
