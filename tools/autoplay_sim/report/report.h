// What a run of the simulator prints: a summary of its games taken in the order
// of their numbers, as text, or as JSON with a line for each game first.
//
// Everything but the timing figures depends only on the options' games, so any
// number of workers prints the same report apart from them; the timing comes
// last, and each game's line ends with the seconds it took.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/report/build_identity.h"
#include "tools/autoplay_sim/report/exact_moments.h"
#include "tools/autoplay_sim/report/latency_histogram.h"
#include "tools/autoplay_sim/report/survival.h"
#include "tools/autoplay_sim/run/auto_mode_game.h"
#include "tools/autoplay_sim/run/game_report.h"

// What the run learnt of one game.
struct GameOutcome {
    std::int64_t game = 0;
    std::uint32_t seed = 0;
    std::optional<GameResult> result;  // empty when the game was lost
    std::string lostBecause;
    std::int64_t advices = 0;  // the autoplayer's searches in the game
    double seconds = 0;        // the wall time it took
};

// Where and how one shard of a merged run was played.
struct ShardRecord {
    std::string file;
    Shard shard;
    std::int64_t games = 0;
    std::int64_t workers = 0;
    double seconds = 0;
    std::string host;
    std::string build;

    bool operator==(const ShardRecord&) const = default;
};

struct Summary {
    std::int64_t games = 0;  // finished
    std::int64_t lostGames = 0;
    std::int64_t interruptedGames = 0;  // cut short when the run was interrupted
    std::int64_t gamesNotPlayed = 0;    // never handed to a worker: the run was stopped
    bool interrupted = false;
    std::int64_t pieces = 0;  // of the finished games, as every figure but the advices and the survival
    std::int64_t cappedGames = 0;
    std::int64_t stalledGames = 0;
    std::int64_t notices = 0;
    std::int64_t advices = 0;  // of every game that was played, interrupted ones too
    ExactMoments rows;            // rows cleared per finished game
    ExactMoments piecesPerGame;   // pieces per finished game
    PiecesTable survival;         // the finished and the interrupted games
    std::optional<MovieFacts> movie;

    // The timing, which changes from run to run of the same games.
    LatencyHistogram adviseLatency;     // in wall time
    LatencyHistogram adviseCpuLatency;  // in the workers' CPU time
    double seconds = 0;
    std::int64_t workers = 0;
    std::string host;
    std::vector<ShardRecord> shards;  // the shards a merged run was played as

    void add(const GameOutcome& outcome);
    // Whether the counts that a game's line or a file can make as large as it
    // likes (notices and advices) still fit once the other's are added.
    bool roomFor(std::int64_t moreNotices, std::int64_t moreAdvices) const;
    // Another summary's games, which are none of these: every figure before the timing.
    void addGames(const Summary& other);
    // Rows cleared per finished game: the mean, and half the width of its 95%
    // confidence interval, which needs at least two games: of t, or of the
    // normal distribution as the simulator gave it before.
    enum class Interval { t, normal };
    double rowsPerGameMean() const;
    std::optional<double> rowsPerGameHalfWidth(Interval interval = Interval::t) const;
    double piecesPerSecond() const;
};

// "game over", "capped", "stalled" or "interrupted", as the JSON report and the CSV write it.
const char* endName(GameEnd end);
std::optional<GameEnd> endNamed(std::string_view name);

std::string formatText(const Options& options, const Summary& summary, const std::string& build = programBuild);

// The project's version, which the JSON report carries beside the build so
// that merge takes shards of one program only.
extern const char programVersion[];

// The JSON report in three parts: the opening, one line per game, the close.
// The close ends with the timing on one line, the advice latencies among them as
// [step, count] pairs of 100 ns steps.
std::string jsonOpening(const Options& options, const std::string& build = programBuild);
std::string jsonGame(const GameOutcome& outcome, bool first);
std::string jsonClose(const Options& options, const Summary& summary);
// The close's parts: the totals, and the timing line that ends the report.
// The totals of a report written before the rows' interval was of t have it of
// the normal distribution; compare reads those too.
std::string jsonTotals(const Options& options, const Summary& summary,
                       Summary::Interval interval = Summary::Interval::t);
std::string jsonTiming(const Summary& summary);

// A string as JSON writes it, quoted, with its quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text);
