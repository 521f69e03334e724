// What a run of the simulator prints: a summary of its games taken in the order
// of their numbers, as text, or as JSON with a line for each game first.
//
// Everything but the timing figures depends only on the options' games, so any
// number of workers prints the same report apart from them; the timing comes last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "auto_mode_game.h"
#include "game_report.h"
#include "latency_histogram.h"
#include "options.h"

// What the run learnt of one game.
struct GameOutcome {
    std::int64_t game = 0;
    std::uint32_t seed = 0;
    std::optional<GameResult> result;  // empty when the game was lost
    std::string lostBecause;
};

struct Summary {
    std::int64_t games = 0;  // finished
    std::int64_t lostGames = 0;
    std::int64_t gamesNotPlayed = 0;  // never handed to a worker: the run was stopped
    bool interrupted = false;
    std::int64_t pieces = 0;
    std::int64_t cappedGames = 0;
    std::int64_t stalledGames = 0;
    std::int64_t notices = 0;
    std::optional<MovieFacts> movie;
    LatencyHistogram adviseLatency;
    double seconds = 0;
    int workers = 0;

    void add(const GameOutcome& outcome);
    // Rows cleared per finished game: the mean, and half the width of its 95%
    // confidence interval, which needs at least two games.
    double rowsPerGameMean() const;
    std::optional<double> rowsPerGameHalfWidth() const;
    double piecesPerSecond() const;

private:
    double rowsSquaredDeviations = 0;  // from the running mean, summed as each game comes
    double rowsMean = 0;
};

std::string formatText(const Options& options, const Summary& summary);

// The project's version, which the JSON report carries so that merge takes
// shards of one program only.
extern const char programVersion[];

// The JSON report in three parts: the opening, one line per game, the close.
// The close ends with the timing on one line, the advice latencies among them as
// [step, count] pairs of 100 ns steps.
std::string jsonOpening(const Options& options);
std::string jsonGame(const GameOutcome& outcome, bool first);
std::string jsonClose(const Options& options, const Summary& summary);
