// Lets one process (a test, a tool, the page) play the program from start to
// exit many times.
#pragma once

// Brings the program's process-wide state (app/process_state.h) and the
// headless layer back to what a new process has.
void restartProgram();
