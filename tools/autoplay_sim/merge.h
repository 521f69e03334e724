// merge: the shards of one run, each played on its own machine, read back from
// their files and reported as that run would report itself on one machine.
#pragma once

#include <string>
#include <vector>

#include "options.h"
#include "progress_bar.h"

struct MergeEnd {
    std::vector<std::string> problems;  // each a line for standard error; with any, nothing is reported
    std::string writeError;             // why the report could not be written, or ""
};

// Reads every file, checks that together they hold each game of one run once,
// and writes the run's report to reportFile, as text or JSON.
MergeEnd mergeShards(const MergeOptions& options, int reportFile, ProgressBar& progress);
