// A --json report read back, line by line, as a stream: the run it is part
// of, its games and its timing. A whole run's report reads as its only shard,
// 0/1, and so does a merged run's.
//
// Every line must be one the simulator itself could have written for those
// games: the opening and each game line byte for byte, each game possible
// (pieces within the cap, "capped" exactly at it, no more rows than its pieces
// fill, no negative count), the totals those of the games, and the timing with
// every field in range and no other field. So a file cut short, edited or
// joined from two runs is refused rather than merged. What the reading cannot
// see is a file forged with care to be consistent: only playing its games
// again finds that out (merge --verify).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/autoplay_sim/io/input_file.h"
#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/report/report.h"

// What a reading asks of the report.
enum class ReportNeed {
    wholeShard,  // for merge: every game of its share played to its end, none lost
    anyReport,   // for compare: a stopped or interrupted run too, with games lost or cut short
};

struct ShardFile {
    Options run;                         // seed, the whole run's games, piece cap, the shard, the movie
    std::string build;                   // that played it
    Summary summary;                     // its games' figures and its timing, with the shards of a merged run
    std::vector<GameOutcome> lostGames;  // the first few of them, to name them
    std::uint64_t gamesDigest = 0;       // of its game lines, to tell when they are read again changed
};

// Told each game as it is read, with the run of the report it is read from.
using GameSink = std::function<void(const Options& run, const GameOutcome&)>;

// The report, or an empty answer with one line in error that names the file
// and, where there is one, the game.
std::optional<ShardFile> readShardFile(InputFile& file, ReportNeed need, const GameSink& onGame, std::string& error);

// The opening line of a report: the run and the build; "" in error, or why not.
struct ReportOpening {
    Options run;
    std::string build;
};
std::optional<ReportOpening> readOpening(const std::string& name, std::string_view line, bool cut, std::string& error);

// One game line, without the comma that joins it to the next, of a run with
// the given piece cap; "" in error, or why it cannot be a game.
std::optional<GameOutcome> readGameLine(std::string_view line, std::int64_t maxPieces, std::string& error);

// The games of a report already read whole once, read again from its start.
class GameLines {
public:
    explicit GameLines(InputFile& file);
    // The next game, or empty after the last one or when the file changed; then error says why.
    std::optional<GameOutcome> next(std::string& error);
    // Of the game lines read so far; the whole file's equals ShardFile::gamesDigest.
    std::uint64_t digest() const;

private:
    InputFile& file;
    std::int64_t maxPieces = 0;
    bool started = false;
    std::uint64_t linesDigest;
};
