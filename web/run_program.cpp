#include "web/run_program.h"

#include "web/page_icon.h"

namespace web {

int runProgram(Host::Clock clock)
{
    setPageIcon();
    const Host host(clock);
    const int exitCode = WinMain(headless::programInstance(), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    qx_page_program_ended(exitCode);
    return exitCode;
}

}  // namespace web
