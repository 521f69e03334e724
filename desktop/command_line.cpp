#include "desktop/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace desktop {

namespace {

constexpr char helpText[] =
    "Usage: qxstakko [--help | --version]\n"
    "Qx_Stakko, a falling-block puzzle game played with the keyboard or a gamepad.\n"
    "With no option it opens the game's window on the display that DISPLAY names;\n"
    "F1 in the game shows its keys, and man qxstakko describes them.\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

std::optional<int> answerCommandLine(int argumentCount, const char* const* arguments)
{
    if (argumentCount < 2) {
        return std::nullopt;
    }
    const char* first = arguments[1];
    const bool help = std::strcmp(first, "--help") == 0;
    const bool version = std::strcmp(first, "--version") == 0;
    if (argumentCount == 2 && (help || version)) {
        const bool written = (help ? std::fputs(helpText, stdout) : std::printf("qxstakko %s\n", QX_VERSION)) >= 0;
        if (written && std::fflush(stdout) == 0) {
            return 0;
        }
        std::fprintf(stderr, "qxstakko: cannot write the %s to standard output: %s\n", help ? "help" : "version",
                     std::strerror(errno));
        return cannotAnswer;
    }
    // Each option stands alone: the first argument past one is refused.
    const char* refused = help || version ? arguments[2] : first;
    std::fprintf(stderr, "qxstakko: unknown argument '%s'; try qxstakko --help\n", refused);
    return badArgument;
}

}  // namespace desktop
