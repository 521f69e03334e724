// The program's process-wide state, every global of app/ and draw/, set back
// to what a new process has: no board, manual play, not paused, the first
// automatic interval, squares of 20 pixels, no device context. The game never
// calls this, since it plays once a process; a process that plays the
// program many times (tests, tools, the page's replays) calls it between runs
// through host/program_restart.h, which resets the layer too. A global added
// to app/ or draw/ is set back here.
#pragma once

void resetProcessState();
