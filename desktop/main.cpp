// The game on a Linux desktop: the one Win32 source on the headless layer,
// with the desktop host giving it a screen, a keyboard and real time.
#include <windows.h>

#include "desktop/command_line.h"
#include "desktop/start_up.h"

int main(int argumentCount, char** arguments)
{
    if (const std::optional<int> answered = desktop::answerCommandLine(argumentCount, arguments)) {
        return *answered;
    }
    const std::unique_ptr<desktop::Host> host = desktop::startHost();
    if (host == nullptr) {
        return desktop::cannotRun;
    }
    return headless::runProgram();
}
