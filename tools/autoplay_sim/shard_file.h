// A shard's --json report read back for merge: the run it is part of, its games
// and its timing. A whole run's report reads as its only shard, 0/1.
//
// Everything but the timing is checked against the report the simulator itself
// would write for those games, so a file that was cut short, edited or joined
// from two runs is refused rather than merged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "latency_histogram.h"
#include "options.h"
#include "report.h"

struct ShardFile {
    Options run;                     // seed, the whole run's games, piece cap, and the shard
    std::vector<GameOutcome> games;  // every game of the shard, in the order of their numbers
    std::vector<LatencyHistogram::Step> adviseSteps;
    int workers = 0;
    double seconds = 0;
};

// The shard, or an empty answer with one line in error that names the file and,
// where there is one, the game.
std::optional<ShardFile> readShardFile(const std::string& name, std::string_view text, std::string& error);
