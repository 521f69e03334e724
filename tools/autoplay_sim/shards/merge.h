// merge: the shards of one run, each played on its own machine, read back from
// their files and reported as that run would report itself on one machine,
// with the shards it was played as listed in its timing.
//
// Each file is read twice at most, as a stream: once to check it and sum its
// games up, and again, for --json and --per-game, to write its games in the
// order of their numbers, every file's next game in turn. So the memory a
// merge takes does not grow with the games.
#pragma once

#include <string>
#include <vector>

#include "replay/exit_status.h"
#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/run/progress_bar.h"

struct MergeEnd {
    std::vector<std::string> notes;     // lines for standard error that are no fault: what --verify did
    std::vector<std::string> problems;  // each a line for standard error; with any, nothing is reported
    std::string writeError;             // why the report could not be written, or ""
    // replay/exit_status.h's: refused for a file refused, a game in none, or a
    // --per-game file that cannot be made, before any game is played again;
    // interrupted, terminated or hung up when Ctrl+C, SIGTERM or SIGHUP stopped
    // --verify (run/stop_signals.h); failed for a game that plays
    // differently, a file that changed while it was read, or a write.
    int status = replay::exitDone;
};

// Reads every file, checks that together they hold each game of one run once,
// played to its end by one build, makes the --per-game file, plays the games
// --verify asks for again, and writes the run's report to reportFile, as text
// or JSON.
MergeEnd mergeShards(const MergeOptions& options, int reportFile, ProgressBar& progress);
