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

#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/run/progress_bar.h"

struct MergeEnd {
    std::vector<std::string> notes;     // lines for standard error that are no fault: what --verify did
    std::vector<std::string> problems;  // each a line for standard error; with any, nothing is reported
    std::string writeError;             // why the report could not be written, or ""
};

// Reads every file, checks that together they hold each game of one run once,
// played to its end by one build, plays the games --verify asks for again, and
// writes the run's report to reportFile, as text or JSON.
MergeEnd mergeShards(const MergeOptions& options, int reportFile, ProgressBar& progress);
