// Looks at the game from beside it, under the same Wine server: the resources
// of its program file, the help box, the main window's place, and closing it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resource_facts.h"
#include "window_facts.h"

namespace {

constexpr char usage[] =
    "usage: qxstakko_probe resources PROGRAM.exe\n"
    "       qxstakko_probe help-box|main-window|close TIMEOUT_MS\n";

}  // namespace

int main(int argumentCount, char** arguments)
{
    // Binary, so that line ends stay single line feeds for the shell.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argumentCount != 3) {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* command = arguments[1];
    if (std::strcmp(command, "resources") == 0) {
        return reportResources(arguments[2]);
    }
    const DWORD timeout = std::strtoul(arguments[2], nullptr, 10);
    if (std::strcmp(command, "help-box") == 0) {
        return reportHelpBox(timeout);
    }
    if (std::strcmp(command, "main-window") == 0) {
        return reportMainWindow(timeout);
    }
    if (std::strcmp(command, "close") == 0) {
        return closeMainWindow(timeout);
    }
    std::fputs(usage, stderr);
    return 2;
}
