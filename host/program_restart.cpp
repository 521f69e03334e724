/*
 * Resets the program's own state first, then the headless layer's.
 */
#include "host/program_restart.h"

#include "app/process_state.h"
#include "headless/control.h"

void restartProgram()
{
    resetProcessState();
    headless::reset();
}
