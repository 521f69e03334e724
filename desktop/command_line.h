// The desktop program's command line: --help and --version answer and end
// the program, the first of them answering when both are given; --record
// FILE, --replay FILE with --speed X, or --replay FILE --from LINE|TIME
// --play, with --record FILE or not, say what it runs, and --scale N how large
// it shows; anything else is refused, in one line on stderr, before any window
// opens, with replay::exitRefused.
#pragma once

#include <optional>
#include <string>

#include "replay/journal_position.h"

namespace desktop {

struct Options {
    std::optional<std::string> record;  // the journal written as the game goes
    std::optional<std::string> replay;  // the journal played instead of a game: a path, "-" or a link
    double speed = 1;                   // the replay's, as times its own pace
    // With --play: the moment the replay is taken over at, and played on from.
    std::optional<replay::Position> from;
    std::optional<int> scale;  // the window's, desktop/scale.h; the desktop's unless given
};

struct CommandLine {
    std::optional<int> answered;  // the exit code when the command line has been answered
    Options options;              // else what to run
};

CommandLine readCommandLine(int argumentCount, const char* const* arguments);

}  // namespace desktop
