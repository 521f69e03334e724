// What a worker tells the parent about one game it played, as bytes for a pipe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/autoplay_sim/report/latency_histogram.h"
#include "tools/autoplay_sim/run/auto_mode_game.h"

struct MovieFacts {
    std::int64_t pieces = 0;
    std::int64_t frames = 0;
    std::int64_t bytes = 0;
    std::string error;  // "" when the whole file was written

    bool operator==(const MovieFacts&) const = default;
};

struct GameReport {
    std::int64_t game = 0;
    GameResult result;
    double seconds = 0;  // the wall time the game took
    std::vector<LatencyHistogram::Step> adviseSteps;     // in wall time
    std::vector<LatencyHistogram::Step> adviseCpuSteps;  // in the worker's CPU time
    std::optional<MovieFacts> movie;  // for the game the movie shows
    std::string journalError;         // the first failure of its journal's writes, or ""
};

std::string encodeReport(const GameReport& report);
// Empty for bytes that are not a whole report.
std::optional<GameReport> decodeReport(std::string_view bytes);
