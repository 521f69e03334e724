// The desktop program's command line: --help and --version answer and end
// the program; anything else is refused before any window opens.
#pragma once

#include <optional>

namespace desktop {

// The exit code of a program given an argument it does not take.
constexpr int badArgument = 2;
// The exit code when the help or the version could not be written.
constexpr int cannotAnswer = 1;

// The exit code when the command line has been answered, nothing when the
// game is to start.
std::optional<int> answerCommandLine(int argumentCount, const char* const* arguments);

}  // namespace desktop
