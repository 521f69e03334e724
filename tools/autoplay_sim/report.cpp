#include "report.h"

#include <cmath>
#include <cstdio>

namespace {

// Two-sided 95% quantile of the normal distribution; with few games the interval
// is an approximation.
constexpr double z95 = 1.959964;

std::string format(const char* pattern, auto... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

}  // namespace

Summary summarize(const RunResult& run)
{
    Summary summary{};
    summary.games = static_cast<int>(run.games.size());
    double sum = 0;
    for (const GameResult& game : run.games) {
        summary.pieces += game.pieces;
        sum += game.rowsCleared;
        summary.cappedGames += game.capped;
        summary.stalledGames += game.stalled;
    }
    const double n = summary.games;
    summary.rowsPerGameMean = n > 0 ? sum / n : 0;
    if (summary.games > 1) {
        double squares = 0;
        for (const GameResult& game : run.games) {
            squares += (game.rowsCleared - summary.rowsPerGameMean) * (game.rowsCleared - summary.rowsPerGameMean);
        }
        summary.rowsPerGameHalfWidth = z95 * std::sqrt(squares / (n - 1)) / std::sqrt(n);
    }
    summary.seconds = run.seconds;
    summary.piecesPerSecond = run.seconds > 0 ? static_cast<double>(summary.pieces) / run.seconds : 0;
    summary.advices = run.adviseLatency.count();
    summary.adviseMedianMicroseconds = run.adviseLatency.percentileMicroseconds(0.5);
    summary.adviseP99Microseconds = run.adviseLatency.percentileMicroseconds(0.99);
    return summary;
}

std::string formatText(const Options& options, const Summary& summary)
{
    return format("seed %u, %d games, at most %d pieces a game\n", options.seed, summary.games, options.maxPieces) +
           format("pieces           %lld (%d games capped, %d stalled)\n", summary.pieces, summary.cappedGames,
                  summary.stalledGames) +
           format("rows per game    %.1f +/- %.1f (95%% confidence)\n", summary.rowsPerGameMean,
                  summary.rowsPerGameHalfWidth) +
           format("pieces per second %.0f (%.2f s)\n", summary.piecesPerSecond, summary.seconds) +
           format("advise latency   median %.1f us, 99th percentile %.1f us (%lld advices)\n",
                  summary.adviseMedianMicroseconds, summary.adviseP99Microseconds, summary.advices);
}

std::string formatJson(const Options& options, const Summary& summary)
{
    return format("{\"seed\": %u, \"games\": %d, \"max_pieces\": %d, \"pieces\": %lld, \"capped_games\": %d, "
                  "\"stalled_games\": %d, ",
                  options.seed, summary.games, options.maxPieces, summary.pieces, summary.cappedGames,
                  summary.stalledGames) +
           format("\"rows_per_game\": {\"mean\": %.3f, \"ci95_low\": %.3f, \"ci95_high\": %.3f}, ",
                  summary.rowsPerGameMean, summary.rowsPerGameMean - summary.rowsPerGameHalfWidth,
                  summary.rowsPerGameMean + summary.rowsPerGameHalfWidth) +
           format("\"pieces_per_second\": %.1f, \"seconds\": %.3f, ", summary.piecesPerSecond, summary.seconds) +
           format("\"advise_us\": {\"median\": %.2f, \"p99\": %.2f, \"count\": %lld}}\n",
                  summary.adviseMedianMicroseconds, summary.adviseP99Microseconds, summary.advices);
}
