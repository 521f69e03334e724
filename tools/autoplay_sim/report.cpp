/*
 * Gathers the outcomes of a run's games into a Summary and prints it as text or JSON. Summary::add
 * takes one outcome at a time, and the mean, its interval and the speed are worked out from the
 * running totals when a report asks for them. The JSON parses only when its parts are joined in
 * order: jsonOpening leaves an array open, jsonGame fills it and jsonClose shuts it.
 */
#include "report.h"

#include <cmath>
#include <cstdio>

#include "game_seeds.h"

namespace {

// Two-sided 95% quantile of the normal distribution; with few games the interval
// is an approximation.
constexpr double z95 = 1.959964;

// Output past 511 characters is cut, so text of no fixed length, such as a movie's path or why a
// game was lost, is joined on outside. The values pass through C varargs: a std::string needs
// c_str() and a 64-bit count needs ll().
std::string format(const char* pattern, auto... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// %lld takes a long long, while std::int64_t may be a plain long, as on 64-bit Linux.
long long ll(std::int64_t value)
{
    return static_cast<long long>(value);
}

// "1 game", "2 games".
std::string counted(std::int64_t number, const char* noun)
{
    return std::to_string(number) + " " + noun + (number == 1 ? "" : "s");
}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += format("\\u%04x", static_cast<unsigned>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// A missing figure becomes null, so its key is there in every report.
std::string jsonNumber(std::optional<double> value, const char* pattern)
{
    return value ? format(pattern, *value) : "null";
}

const char* endName(GameEnd end)
{
    switch (end) {
    case GameEnd::capped:
        return "capped";
    case GameEnd::stalled:
        return "stalled";
    case GameEnd::gameOver:
        break;
    }
    return "game over";
}

std::string rowsLine(const Summary& summary)
{
    // The mean is 0 before any game finishes, which would read as a measured figure.
    if (summary.games == 0) {
        return "rows per game     not available (no game finished)\n";
    }
    if (const std::optional<double> halfWidth = summary.rowsPerGameHalfWidth()) {
        return format("rows per game     %.1f +/- %.1f (95%% confidence)\n", summary.rowsPerGameMean(), *halfWidth);
    }
    return format("rows per game     %.1f, 95%% confidence interval not available (1 game)\n",
                  summary.rowsPerGameMean());
}

}  // namespace

// Welford's running mean and squared deviations: exact enough for any number
// of games, and the same for the same games in the same order.
void Summary::add(const GameOutcome& outcome)
{
    // A lost game counts here alone, so it neither lowers the mean nor widens the interval.
    if (!outcome.result) {
        ++lostGames;
        return;
    }
    const GameResult& game = *outcome.result;
    ++games;
    pieces += game.pieces;
    // The comparison adds 1 or 0; a game that ended in game over raises neither of these two
    // counts.
    cappedGames += game.end == GameEnd::capped;
    stalledGames += game.end == GameEnd::stalled;
    notices += game.notices;
    const double rows = static_cast<double>(game.rowsCleared);
    const double before = rowsMean;
    // games is already raised, so the first game divides by 1 and becomes the mean. Rows of 10 and
    // then 20 take the mean from 10 to 15.
    rowsMean += (rows - before) / static_cast<double>(games);
    // One factor is taken from the mean before this game, the other from the mean after it; their
    // product is what the sum of squares grows by. Rows of 10 and then 20 add 0 and then 10 * 5 =
    // 50, which is 25 + 25 around 15.
    rowsSquaredDeviations += (rows - before) * (rows - rowsMean);
}

double Summary::rowsPerGameMean() const
{
    return rowsMean;
}

std::optional<double> Summary::rowsPerGameHalfWidth() const
{
    // The sample variance divides by n - 1, which is 0 for a single game.
    if (games < 2) {
        return std::nullopt;
    }
    const double n = static_cast<double>(games);
    // The quantile times the standard error: games of 10 and 20 rows give sqrt(50 / 1) / sqrt(2) =
    // 5, so about 9.8 either side of 15.
    return z95 * std::sqrt(rowsSquaredDeviations / (n - 1)) / std::sqrt(n);
}

double Summary::piecesPerSecond() const
{
    // A summary with no time recorded gives 0 instead of a division by zero.
    return seconds > 0 ? static_cast<double>(pieces) / seconds : 0;
}

std::string formatText(const Options& options, const Summary& summary)
{
    // A game played alone is named with its own seed as well, worked out from the run's seed and
    // its number.
    std::string text =
        options.game ? format("seed %u, game %lld alone (its own seed %u), at most %lld pieces\n", options.seed,
                              ll(*options.game), gameSeed(options.seed, *options.game), ll(options.maxPieces))
                     : format("seed %u, %s, at most %lld pieces a game\n", options.seed,
                              counted(options.games, "game").c_str(), ll(options.maxPieces));
    if (summary.interrupted) {
        text += format("INTERRUPTED: %lld of %s finished; the figures are theirs\n", ll(summary.games),
                       counted(options.gameCount(), "game").c_str());
    }
    // An interruption already accounts for games not played, so by themselves they bring up this
    // line only in a run that was not interrupted. Lost games bring it up either way, and then
    // both lines may appear.
    if (summary.lostGames > 0 || (summary.gamesNotPlayed > 0 && !summary.interrupted)) {
        text += format("INCOMPLETE: %s lost, %lld not played (see standard error); the figures are those of the "
                       "%lld finished\n",
                       counted(summary.lostGames, "game").c_str(), ll(summary.gamesNotPlayed), ll(summary.games));
    }
    text += format("pieces            %lld (%s capped, %lld stalled; %s)\n", ll(summary.pieces),
                   counted(summary.cappedGames, "game").c_str(), ll(summary.stalledGames),
                   counted(summary.notices, "no-placement notice").c_str());
    text += rowsLine(summary);
    text += format("advices           %lld\n", ll(summary.adviseLatency.count()));
    // A movie that failed gets no line here; the JSON report carries its error.
    if (summary.movie && summary.movie->error.empty()) {
        text += format("movie             game %lld, %lld pieces in %lld frames, %lld bytes: ", ll(options.firstGame()),
                       ll(summary.movie->pieces), ll(summary.movie->frames), ll(summary.movie->bytes)) +
                options.movie + "\n";
    }
    text += format("time              %.2f s on %s, %.0f pieces per second\n", summary.seconds,
                   counted(summary.workers, "worker").c_str(), summary.piecesPerSecond());
    text += format("advise latency    median %.1f us, 99th percentile %.1f us\n",
                   summary.adviseLatency.percentileMicroseconds(0.5),
                   summary.adviseLatency.percentileMicroseconds(0.99));
    return text;
}

// The extern declaration in the header gives this array external linkage, which a const at
// namespace scope lacks by default.
const char programVersion[] = QX_VERSION;

std::string jsonOpening(const Options& options)
{
    std::string json = format("{\"seed\": %u, \"max_pieces\": %lld, \"games_asked\": %lld, \"version\": ",
                              options.seed, ll(options.maxPieces), ll(options.gameCount())) +
                       jsonString(programVersion);
    if (options.shard) {
        json += format(", \"shard\": {\"index\": %lld, \"count\": %lld, \"run_games\": %lld}", ll(options.shard->index),
                       ll(options.shard->count), ll(options.games));
    }
    return json + ", \"per_game\": [";
}

// The separator goes before the game, not after it, so the last line leaves no trailing comma,
// which JSON forbids. Exactly the first game written must pass first as true.
std::string jsonGame(const GameOutcome& outcome, bool first)
{
    const std::string start = format("%s{\"game\": %lld, \"seed\": %u, ", first ? "\n" : ",\n", ll(outcome.game),
                                     outcome.seed);
    if (!outcome.result) {
        return start + "\"lost\": " + jsonString(outcome.lostBecause) + "}";
    }
    const GameResult& game = *outcome.result;
    return start + format("\"pieces\": %lld, \"rows_cleared\": %lld, \"notices\": %lld, \"end\": \"%s\"}",
                          ll(game.pieces), ll(game.rowsCleared), ll(game.notices), endName(game.end));
}

std::string jsonClose(const Options& options, const Summary& summary)
{
    std::string json = format("\n],\n\"games\": %lld, \"lost_games\": %lld, \"not_played\": %lld, "
                              "\"interrupted\": %s, ",
                              ll(summary.games), ll(summary.lostGames), ll(summary.gamesNotPlayed),
                              summary.interrupted ? "true" : "false");
    json += format("\"pieces\": %lld, \"capped_games\": %lld, \"stalled_games\": %lld, \"notices\": %lld, "
                   "\"advices\": %lld,\n",
                   ll(summary.pieces), ll(summary.cappedGames), ll(summary.stalledGames), ll(summary.notices),
                   ll(summary.adviseLatency.count()));
    // Empty for no games, so that the report says null and not a mean of 0.
    const std::optional<double> mean =
        summary.games > 0 ? std::optional<double>(summary.rowsPerGameMean()) : std::nullopt;
    const std::optional<double> halfWidth = summary.rowsPerGameHalfWidth();
    // A half width needs two games and the mean only one, so *mean holds a value whenever
    // *halfWidth does.
    json += "\"rows_per_game\": {\"mean\": " + jsonNumber(mean, "%.3f") +
            ", \"ci95_low\": " + jsonNumber(halfWidth ? std::optional(*mean - *halfWidth) : std::nullopt, "%.3f") +
            ", \"ci95_high\": " + jsonNumber(halfWidth ? std::optional(*mean + *halfWidth) : std::nullopt, "%.3f") +
            "},\n";
    // The key is there only when a movie was asked for. It is null when the summary holds no facts
    // of one; a movie that failed keeps its counts beside its error.
    if (!options.movie.empty()) {
        json += "\"movie\": ";
        if (summary.movie) {
            json += "{\"file\": " + jsonString(options.movie) +
                    format(", \"game\": %lld, \"pieces\": %lld, \"frames\": %lld, \"bytes\": %lld, \"error\": ",
                           ll(options.firstGame()), ll(summary.movie->pieces), ll(summary.movie->frames),
                           ll(summary.movie->bytes)) +
                    (summary.movie->error.empty() ? "null" : jsonString(summary.movie->error)) + "},\n";
        } else {
            json += "null,\n";
        }
    }
    json += format("\"timing\": {\"workers\": %d, \"seconds\": %.3f, \"pieces_per_second\": %.1f, ", summary.workers,
                   summary.seconds, summary.piecesPerSecond());
    // The fraction 1 asks for the step of the longest sample, so max is the middle of that step
    // and not the sample itself: 250 ns gives 0.25 us, as 210 ns would.
    json += format("\"advise_us\": {\"median\": %.2f, \"p99\": %.2f, \"max\": %.2f, \"histogram_100ns\": [",
                   summary.adviseLatency.percentileMicroseconds(0.5),
                   summary.adviseLatency.percentileMicroseconds(0.99),
                   summary.adviseLatency.percentileMicroseconds(1));
    const char* separator = "";
    for (const LatencyHistogram::Step& step : summary.adviseLatency.filledSteps()) {
        json += format("%s[%u, %lld]", separator, step.step, ll(step.count));
        separator = ", ";
    }
    // Closes the histogram, advise_us, timing and the whole report, in that order.
    return json + "]}}}\n";
}
