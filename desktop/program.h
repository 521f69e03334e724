// The desktop program from its options to its exit status: a game on the
// display, its journal written as it goes with --record, or a journal played
// again in the window with --replay.
//
// A journal that cannot be opened, or whose first lines cannot be written,
// is said in one line before any window opens, exit code 1; a write that
// fails later leaves the game to go on and is said at its end, exit code 1.
// A replay ends in its outcome's one line (replay::Outcome), on stdout for
// one that did its work, exit code 0, and on stderr otherwise, with
// replay::exitStatus; a journal that cannot be read or played is refused
// before any window opens.
#pragma once

#include <functional>

#include "desktop/command_line.h"

namespace desktop {

// `started` is called once SDL and the host have started, before the program
// runs: what the program's test build adds.
int run(const Options& options, const std::function<void()>& started = nullptr);

}  // namespace desktop
