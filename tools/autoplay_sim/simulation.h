// A whole run: the options' games played on worker processes, each game the
// real program in auto mode, and the report written as the games come in.
#pragma once

#include <string>
#include <vector>

#include "options.h"
#include "progress_bar.h"
#include "report.h"

struct RunEnd {
    Summary summary;
    std::vector<std::string> problems;  // each a line for standard error: lost games, dead workers, the movie
    std::string writeError;             // why the report could not be written, or ""
};

// Plays the games and writes the report to reportFile: as text once all are in,
// or as JSON game by game. movieFile is open for writing when options.movie is set.
// A run whose report cannot be written stops at once.
RunEnd simulate(const Options& options, int reportFile, int movieFile, ProgressBar& progress);
