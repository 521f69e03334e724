// merge --verify: games of a merged run played again on this build and
// compared with what their files say, the one check a shard forged with care to
// be consistent cannot pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/report/report.h"

// count different games of a run of `games`, in order, the same for the same
// seed; every game when count is not smaller.
std::vector<std::int64_t> chooseGames(std::uint64_t seed, std::int64_t count, std::int64_t games);

struct RecordedGame {
    GameOutcome outcome;  // as its file says
    std::string file;
};

struct GamesPlayedAgain {
    // A line for each game that plays differently or cannot be played, naming
    // the game and its file, and one for a stopping signal that stopped the playing.
    std::vector<std::string> problems;
    int stoppedBy = 0;  // that signal, before every game was played
};

// Plays each game of the run again, on one worker per core.
GamesPlayedAgain replayGames(const Options& run, const std::vector<RecordedGame>& games);
