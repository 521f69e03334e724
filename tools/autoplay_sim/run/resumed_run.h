// --resume FILE: what a killed or stopped run already did, read from its own
// --json output, so that the run plays only the rest. A run writes each game's
// line as soon as that game and every game before it have ended, so the output
// of a run killed at any moment holds its opening and the games that had
// ended, the last line perhaps cut short; that of a run stopped by Ctrl+C also
// holds games cut short, and gaps where games were not played.
//
// FILE must be the output of the same run (seed, games, cap, shard) played by
// the same build; its finished games are taken as they are, and its lost,
// interrupted and missing games are played again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay_sim/io/input_file.h"
#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/report/report.h"

class ResumedRun {
public:
    // Reads FILE whole; "" in error, or in one line why it cannot be resumed.
    ResumedRun(const Options& options, std::string& error);

    // The indexes in the run (0 to gameCount() - 1) of the games still to
    // play, in order: those before the last one read that did not finish, then
    // every one after it.
    std::int64_t gamesToPlay() const;
    std::int64_t toPlay(std::int64_t task) const;

    // FILE's finished games again, one by one in order; empty after the last,
    // or with error set when FILE changed in between.
    std::optional<GameOutcome> nextFinished(std::string& error);

private:
    std::string readGames();

    const Options& options;
    std::optional<InputFile> file;
    std::vector<std::int64_t> replays;  // indexes before readThrough
    std::int64_t readThrough = 0;       // the index after the last game read
    std::int64_t gameLines = 0;         // the whole game lines, which the second reading reads again
    std::int64_t gameLinesReread = 0;
    bool rereading = false;
};
