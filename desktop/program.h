// The desktop program from its options to its exit status: a game on the
// display, its journal written as it goes with --record, a journal played
// again in the window with --replay, or one taken over with --from and
// --play: replayed unshown to the moment, then the game played on from there
// in the window, its journal (with --record) the replay's up to there, then
// the new play.
//
// The statuses are replay/exit_status.h's. A journal to record that cannot
// be opened, or whose first lines cannot be written, is said in one line
// before the game's window opens, and refused; a write that fails later
// leaves the game to go on and is said at its end, failed. A replay ends in
// its outcome's one line (replay::Outcome), on stdout for one that did its
// work and on stderr otherwise, with replay::exitStatus; a journal that
// cannot be read or played is refused before any window opens. A game taken
// over says where in one line on stdout as its window opens, and ends as a
// game does; a replay that goes another way before the moment, or whose game
// ends first, says so on stderr, with its status, or refused, before any
// window opens. A display, SDL or a font missing fails the program
// (desktop/start_up.h).
#pragma once

#include <functional>

#include "desktop/command_line.h"

namespace desktop {

// `started` is called once SDL and the host have started, before the program
// runs: what the program's test build adds.
int run(const Options& options, const std::function<void()>& started = nullptr);

}  // namespace desktop
