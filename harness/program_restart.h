// Lets one process, a test or a tool, play the program from start to exit many times.
#pragma once

// Brings the game's process-wide state and the headless platform back to what a
// new process has: no board, manual mode, not paused, the first auto interval,
// squares of 20 pixels, no device context.
void restartProgram();
