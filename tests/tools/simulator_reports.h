// What the simulator's tests do with its reports: the parts that change from
// run to run left out, one game's line picked out, reports written to files of
// a scratch directory, and reports made by hand from games.
#pragma once

#include <string>
#include <vector>

#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/report/report.h"

// The JSON report up to its timing, without each game's seconds: what runs of
// the same games share.
std::string withoutTiming(const std::string& json);
// The text report without the lines of timing figures and the shards' lines.
std::string withoutTimingLines(const std::string& text);
// The line of the JSON report that tells of one game, without its seconds; "" when there is none.
std::string gameLine(const std::string& json, std::int64_t game);

std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more);

// The games of a JSON report, read back.
std::vector<GameOutcome> gamesOf(const std::string& json);
// A report the simulator could have written for these games of the run, with
// the timing of one worker on host "test" and no latencies; interrupted when
// a game is cut short or the games end before the run's.
std::string reportOf(const Options& run, const std::vector<GameOutcome>& games);

// A directory of its own for one test's files, removed with them.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The file's path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;

    std::string path;
};
