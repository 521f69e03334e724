#include "web/run_program.h"

namespace web {

int runProgram(Host::Clock clock)
{
    const Host host(clock);
    const int exitCode = headless::runProgram();
    qx_page_program_ended(exitCode);
    return exitCode;
}

}  // namespace web
