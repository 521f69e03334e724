// The simulator's command lines: a run, merge and compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/journal_position.h"

// One of count shares of a run: the games whose number i has i mod count = index.
struct Shard {
    std::int64_t index = 0;
    std::int64_t count = 1;

    bool operator==(const Shard&) const = default;
};

// The bounds every count of a run keeps, on the command line and in the files read back.
constexpr std::int64_t largestSeed = 4294967295;
// Every game of a run has its own seed up to this many games.
constexpr std::int64_t mostGames = largestSeed + 1;
constexpr std::int64_t mostPieces = 1000000000;
constexpr std::int64_t mostJobs = 1024;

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
    std::string perGame;  // the CSV file of one row a game, or ""
    std::string resume;   // the --json output of a killed run of these games, or ""
    std::string record;   // the journal the one game of --game is written to, or ""
    std::string replay;   // the journal to replay instead of playing games (a path, "-" or a link), or ""
    std::optional<replay::Position> from;  // with --auto: where the replay is taken over, and played on
    bool autoPlay = false;
    bool json = false;
    bool progress = false;  // a progress bar on standard error

    // The games the run plays, in order: the number of the index-th of gameCount().
    std::int64_t firstGame() const;
    std::int64_t gameCount() const;
    std::int64_t gameNumber(std::int64_t index) const;
};

// What a command line asks for when it runs nothing.
struct NoRun {
    std::string error;  // the fault in one line; "" when it asked for help or the version
    bool version = false;
};

// The options, or an empty answer with what to do instead.
std::optional<Options> parseOptions(int argc, char** argv, NoRun& instead);

// autoplay_sim merge [--json] [--per-game FILE.csv] [--verify K [--verify-seed S]] [--progress | --no-progress] FILE...
struct MergeOptions {
    std::vector<std::string> files;  // "-" is standard input
    bool json = false;
    bool progress = false;  // the shards read, on standard error
    std::string perGame;
    std::int64_t verify = 0;  // games to play again and compare with the files
    std::optional<std::uint64_t> verifySeed;  // what chooses them; drawn at random when not given
};

// The words after "merge"; answers as parseOptions does.
std::optional<MergeOptions> parseMergeOptions(int argc, char** argv, NoRun& instead);

// autoplay_sim compare [--json] A.json B.json
struct CompareOptions {
    std::string first;
    std::string second;
    bool json = false;
};

std::optional<CompareOptions> parseCompareOptions(int argc, char** argv, NoRun& instead);

// The cores this process may run on: the workers a run starts unless told.
int usableCores();

// "K/N" with 0 <= K < N <= mostGames.
std::optional<Shard> parseShard(const std::string& text);
std::string shardName(const Shard& shard);

extern const char usageText[];
