// A whole run: the options' games played on worker processes, each game the
// real program in auto mode, and the report written as the games come in.
#pragma once

#include <string>
#include <vector>

#include "replay/journal_sink.h"
#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/report/per_game_csv.h"
#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/run/progress_bar.h"
#include "tools/autoplay_sim/run/resumed_run.h"

struct RunEnd {
    Summary summary;
    std::vector<std::string> problems;  // each a line for standard error: lost games, dead workers, the movie
    std::string writeError;             // why the report could not be written, or ""
    int stoppedBy = 0;                  // the stopping signal that interrupted the run, or 0
};

// Where a run writes: the report, and the movie and the per-game records when
// the options ask for them; and the killed run it takes up, if any.
struct RunFiles {
    int report = -1;
    int movie = -1;  // open for writing when options.movie is set
    replay::FileSink* journal = nullptr;  // made when options.record is set
    PerGameCsv* perGame = nullptr;
    ResumedRun* resumed = nullptr;
};

// Plays the games and writes the report: as text once all are in, or as JSON
// game by game, each game's line as soon as it and every game before it have
// ended. A run whose report or records cannot be written stops at once.
RunEnd simulate(const Options& options, const RunFiles& files, ProgressBar& progress);
