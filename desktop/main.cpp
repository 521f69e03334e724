// The game on a Linux desktop: the one Win32 source on the headless layer,
// with the desktop host giving it a screen, a keyboard and real time.
#include "desktop/command_line.h"
#include "desktop/program.h"

int main(int argumentCount, char** arguments)
{
    const desktop::CommandLine line = desktop::readCommandLine(argumentCount, arguments);
    if (line.answered.has_value()) {
        return *line.answered;
    }
    return desktop::run(line.options);
}
