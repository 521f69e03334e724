// Looks at the game from beside it, under the same Wine server: the resources
// of its program file, the help box, the main window's place, and closing it;
// and at what the setup program made: its shortcuts and its windows.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resource_facts.h"
#include "shortcut_facts.h"
#include "window_facts.h"

namespace {

constexpr char usage[] =
    "usage: qxstakko_probe resources PROGRAM.exe\n"
    "       qxstakko_probe shortcut SHORTCUT.lnk\n"
    "       qxstakko_probe help-box|main-window|close TIMEOUT_MS\n"
    "       qxstakko_probe page TITLE TEXT TIMEOUT_MS\n";

}  // namespace

int main(int argumentCount, char** arguments)
{
    // Binary, so that line ends stay single line feeds for the shell.
    _setmode(_fileno(stdout), _O_BINARY);
    const char* command = argumentCount > 1 ? arguments[1] : "";
    if (argumentCount == 5 && std::strcmp(command, "page") == 0) {
        // The title and the text as Unicode: the ANSI code page of the locale
        // may not write those of another language at all.
        int count = 0;
        LPWSTR* wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
        const int status =
            reportPage(wideArguments[2], wideArguments[3], std::strtoul(arguments[4], nullptr, 10));
        LocalFree(wideArguments);
        return status;
    }
    if (argumentCount != 3) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (std::strcmp(command, "resources") == 0) {
        return reportResources(arguments[2]);
    }
    if (std::strcmp(command, "shortcut") == 0) {
        return reportShortcut(arguments[2]);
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
