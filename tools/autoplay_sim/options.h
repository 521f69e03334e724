// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One of count shares of a run: the games whose number i has i mod count = index.
struct Shard {
    std::int64_t index = 0;
    std::int64_t count = 1;

    bool operator==(const Shard&) const = default;
};

struct Options {
    std::int64_t games = 20;
    bool gamesGiven = false;
    std::uint32_t seed = 1;
    std::int64_t maxPieces = 10000;  // a game that reaches this many pieces is stopped and counted as capped
    std::optional<std::int64_t> game;  // the one game to play, numbered from 0
    std::optional<Shard> shard;         // the share of the run to play, written as JSON for merge
    int jobs = 1;  // worker processes; the default is the number of cores
    std::string movie;  // the GIF to write the first game to, or ""
    std::int64_t moviePieces = 200;
    bool json = false;
    bool progress = false;  // a progress bar on standard error

    // The games the run plays, in order: the number of the index-th of gameCount().
    std::int64_t firstGame() const;
    std::int64_t gameCount() const;
    std::int64_t gameNumber(std::int64_t index) const;
};

// The options, or an empty answer with the reason in `error` ("" for --help).
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

// autoplay_sim merge [--json] [--progress | --no-progress] FILE...
struct MergeOptions {
    std::vector<std::string> files;
    bool json = false;
    bool progress = false;  // the shards read, on standard error
};

// The words after "merge"; answers as parseOptions does.
std::optional<MergeOptions> parseMergeOptions(int argc, char** argv, std::string& error);

extern const char usageText[];
