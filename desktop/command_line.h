// The desktop program's command line: --help and --version answer and end
// the program; --record FILE, or --replay FILE with --speed X, say what it
// runs; anything else is refused, in one line on stderr, before any window
// opens.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// The exit code of a program given an argument it does not take.
constexpr int badArgument = 2;
// The exit code when the help or the version could not be written.
constexpr int cannotAnswer = 1;

struct Options {
    std::optional<std::string> record;  // the journal written as the game goes
    std::optional<std::string> replay;  // the journal played instead of a game
    double speed = 1;                   // the replay's, as times its own pace
};

struct CommandLine {
    std::optional<int> answered;  // the exit code when the command line has been answered
    Options options;              // else what to run
};

CommandLine readCommandLine(int argumentCount, const char* const* arguments);

}  // namespace desktop
