/*
 * Gathers game outcomes into totals and writes the totals as a report, in text or JSON. Outcomes
 * reach a Summary one by one through add, or as another summary's totals through addGames, and the
 * formatting functions then only read it. The text report comes whole from formatText. The JSON
 * comes in parts that make one document only when joined in order: jsonOpening, jsonGame for each
 * game, jsonTotals, jsonTiming, since the earlier parts leave brackets open that the later ones
 * close.
 */
#include "tools/autoplay_sim/report/report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tools/autoplay_sim/report/student_t.h"
#include "tools/autoplay_sim/report/text_format.h"
#include "tools/autoplay_sim/run/game_seeds.h"

namespace {

// The survival is shown after each power of ten below the cap, and at the cap.
constexpr std::int64_t firstSurvivalPoint = 10;

// Read in both directions, by endName and by endNamed, so that a word written to a report reads
// back as the same end. An end without a row here is written as an empty string and cannot be read
// back.
const struct {
    GameEnd end;
    const char* name;
} endNames[] = {
    {GameEnd::gameOver, "game over"},
    {GameEnd::capped, "capped"},
    {GameEnd::stalled, "stalled"},
    {GameEnd::interrupted, "interrupted"},
};

// The pattern must hold one conversion, for a double. A figure that does not exist becomes null,
// so its key stays in the JSON.
std::string jsonNumber(std::optional<double> value, const char* pattern)
{
    return value ? format(pattern, *value) : "null";
}

std::string rowsLine(const Summary& summary)
{
    // Interrupted and lost games do not count here: a run with only those has no rows to average.
    if (summary.games == 0) {
        return "rows per game     not available (no game finished)\n";
    }
    // Empty with a single finished game, which is why the last line can say "1 game" outright.
    if (const std::optional<double> halfWidth = summary.rowsPerGameHalfWidth()) {
        return format("rows per game     %.1f +/- %.1f (95%% confidence, t)\n", summary.rowsPerGameMean(), *halfWidth);
    }
    return format("rows per game     %.1f, 95%% confidence interval not available (1 game)\n",
                  summary.rowsPerGameMean());
}

std::string percent(double share)
{
    // Takes a share from 0 to 1: 0.256 is written as 25.6%.
    return format("%.1f%%", 100 * share);
}

// longest is the largest number of pieces in the table, the furthest the curve was observed. It
// stands in for what the curve does not reach: the median itself when no estimate exists, or only
// the upper bound, written then as "more than" longest. The lower bound is read unchecked, so
// medianPieces has to give one with each estimate.
std::string medianLine(const std::vector<SurvivalStep>& steps, std::int64_t longest)
{
    const MedianPieces median = medianPieces(steps);
    if (!median.estimate) {
        return format("median pieces     not reached: more than half the games were still going after %lld pieces\n",
                      ll(longest));
    }
    const std::string high = median.high ? std::to_string(*median.high) : "more than " + std::to_string(longest);
    return format("median pieces     %lld (95%% confidence %lld to %s)\n", ll(*median.estimate), ll(*median.low),
                  high.c_str());
}

// The Kaplan-Meier estimate at a few numbers of pieces, and the median read off it.
std::string survivalLines(const Options& options, const Summary& summary)
{
    const PiecesTable& table = summary.survival;
    // The table holds interrupted games too, so a run can pass this test with no game finished.
    // The test also keeps rbegin() below from being called on an empty table.
    if (table.games() == 0) {
        return "median pieces     not available (no game finished)\n";
    }
    const std::vector<SurvivalStep> steps = kaplanMeier(table);
    std::int64_t censored = 0;
    for (const auto& [pieces, count] : table.byPieces()) {
        censored += count.censored();
    }
    std::string text = medianLine(steps, table.byPieces().rbegin()->first);
    text += format("survival          the share of games still going, Kaplan-Meier, with its 95%% band (Greenwood); "
                   "%s capped or interrupted, censored\n",
                   counted(censored, "game").c_str());
    std::vector<std::int64_t> points;
    // The cap is left out by the strict comparison and added once after the loop. A cap of 2500
    // gives 10, 100, 1000 and 2500, a cap of 1000 gives 10, 100 and 1000, and a cap of 5 gives 5
    // alone.
    for (std::int64_t point = firstSurvivalPoint; point < options.maxPieces; point *= 10) {
        points.push_back(point);
    }
    points.push_back(options.maxPieces);
    for (const std::int64_t point : points) {
        const SurvivalStep at = survivalAfter(steps, point);
        // Built first, so that the width of 22 pads the whole phrase and the percentages line up
        // whatever the length of the number.
        const std::string after = format("after %lld pieces", ll(point));
        text += format("  %-22s %6s  (%s to %s)\n", after.c_str(), percent(at.survival).c_str(),
                       percent(at.low).c_str(), percent(at.high).c_str());
    }
    return text;
}

std::string headLine(const Options& options)
{
    // A game played alone shows its own seed as well, worked out from the run's seed and the
    // game's number.
    if (options.game) {
        return format("seed %u, game %lld alone (its own seed %u), at most %lld pieces\n", options.seed,
                      ll(*options.game), gameSeed(options.seed, *options.game), ll(options.maxPieces));
    }
    return format("seed %u, %s, at most %lld pieces a game\n", options.seed, counted(options.games, "game").c_str(),
                  ll(options.maxPieces));
}

std::string interruptionLine(const Options& options, const Summary& summary)
{
    // Empty for a run that went to its end, so that formatText can append the line without a test.
    if (!summary.interrupted) {
        return "";
    }
    const std::string finished = format("INTERRUPTED: %lld of %s finished", ll(summary.games),
                                        counted(options.gameCount(), "game").c_str());
    // With no game cut short, the survival rests on the finished games as well, and the longer
    // explanation is not needed.
    if (summary.interruptedGames == 0) {
        return finished + "; the figures are theirs\n";
    }
    return finished + format(", %lld cut short; the figures are those of the finished, and the survival counts the "
                             "cut short as censored\n",
                             ll(summary.interruptedGames));
}

// Gives nothing when the summary has no shards. The name is put together before it is padded, so
// that the column holds the word and the number as one.
std::string shardLines(const Summary& summary)
{
    std::string text;
    for (const ShardRecord& shard : summary.shards) {
        const std::string name = "shard " + shardName(shard.shard);
        text += format("%-17s %s on %s in %.2f s, host ", name.c_str(), counted(shard.games, "game").c_str(),
                       counted(shard.workers, "worker").c_str(), shard.seconds) +
                shard.host + ": " + shard.file + "\n";
    }
    return text;
}

// Writes a key with its object and no comma on either side; the caller places those. The maximum
// is asked for as the percentile 1.
std::string latencyJson(const char* name, const LatencyHistogram& histogram)
{
    std::string json = format("\"%s\": {\"median\": %.2f, \"p99\": %.2f, \"max\": %.2f, \"histogram_100ns\": [", name,
                              histogram.percentileMicroseconds(0.5), histogram.percentileMicroseconds(0.99),
                              histogram.percentileMicroseconds(1));
    const char* separator = "";
    // Only steps that hold something are listed, so a reader has to take a step that is absent as
    // a count of zero.
    for (const LatencyHistogram::Step& step : histogram.filledSteps()) {
        json += format("%s[%u, %lld]", separator, step.step, ll(step.count));
        separator = ", ";
    }
    return json + "]}";
}

// Starts with a comma because it continues the timing object, which jsonTiming still has open
// after the latencies.
std::string shardsJson(const std::vector<ShardRecord>& shards)
{
    std::string json = ", \"shards\": [";
    const char* separator = "";
    for (const ShardRecord& shard : shards) {
        json += separator;
        json += "{\"file\": " + jsonString(shard.file) + ", \"shard\": " + jsonString(shardName(shard.shard)) +
                format(", \"games\": %lld, \"workers\": %lld, \"seconds\": %.3f, \"host\": ", ll(shard.games),
                       ll(shard.workers), shard.seconds) +
                jsonString(shard.host) + ", \"build\": " + jsonString(shard.build) + "}";
        separator = ", ";
    }
    return json + "]";
}

}  // namespace

// An outcome goes one of three ways. A lost game is only counted. An interrupted one adds its
// advices and a censored entry to the survival, but nothing to the pieces or rows, which would be
// pulled down by games cut short. The others count as finished and go into every total here.
void Summary::add(const GameOutcome& outcome)
{
    if (!outcome.result) {
        ++lostGames;
        return;
    }
    const GameResult& game = *outcome.result;
    // Stands before the return for interrupted games, because their searches count too.
    advices += outcome.advices;
    if (game.end == GameEnd::interrupted) {
        ++interruptedGames;
        survival.addInterrupted(game.pieces);
        return;
    }
    ++games;
    pieces += game.pieces;
    cappedGames += game.end == GameEnd::capped;
    stalledGames += game.end == GameEnd::stalled;
    notices += game.notices;
    rows.add(game.rowsCleared);
    piecesPerGame.add(game.pieces);
    // A capped game shows only that it lasted at least that long, so it is entered apart from the
    // ended ones. A stalled game is entered as ended, like one that was over.
    if (game.end == GameEnd::capped) {
        survival.addCapped(game.pieces);
    } else {
        survival.addEnded(game.pieces);
    }
}

// Subtracts from the largest value instead of adding, since a signed sum that overflows is
// undefined. With notices 5 below the limit, 6 more are refused without the sum ever being formed.
// The counts held must not be negative, or the subtraction itself would overflow.
bool Summary::roomFor(std::int64_t moreNotices, std::int64_t moreAdvices) const
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    return moreNotices <= most - notices && moreAdvices <= most - advices;
}

// Adds without looking for overflow, so roomFor has to be asked first when the counts come from a
// file. One interrupted part makes the whole interrupted. The movie, the timing and the shards
// stay as they were.
void Summary::addGames(const Summary& other)
{
    games += other.games;
    lostGames += other.lostGames;
    interruptedGames += other.interruptedGames;
    gamesNotPlayed += other.gamesNotPlayed;
    interrupted = interrupted || other.interrupted;
    pieces += other.pieces;
    cappedGames += other.cappedGames;
    stalledGames += other.stalledGames;
    notices += other.notices;
    advices += other.advices;
    rows.add(other.rows);
    piecesPerGame.add(other.piecesPerGame);
    survival.add(other.survival);
}

double Summary::rowsPerGameMean() const
{
    return rows.mean();
}

// The quantile times the standard error, the root of variance / games. Four games with a variance
// of 16 have a standard error of 2: t with 3 degrees of freedom gives about 6.4, the normal
// distribution about 3.9.
std::optional<double> Summary::rowsPerGameHalfWidth(Interval interval) const
{
    const std::optional<double> variance = rows.variance();
    if (!variance) {
        return std::nullopt;
    }
    const double games = static_cast<double>(rows.count());
    return (interval == Interval::t ? t95(games - 1) : z95) * std::sqrt(*variance / games);
}

// A summary with no time recorded gives 0 instead of a division by zero. Only the pieces of
// finished games count, though the seconds may cover others.
double Summary::piecesPerSecond() const
{
    return seconds > 0 ? static_cast<double>(pieces) / seconds : 0;
}

const char* endName(GameEnd end)
{
    for (const auto& each : endNames) {
        if (each.end == end) {
            return each.name;
        }
    }
    return "";
}

// The match is exact, case included. Any other word gives an empty result, "lost" among them: a
// lost game has no end.
std::optional<GameEnd> endNamed(std::string_view name)
{
    for (const auto& each : endNames) {
        if (name == each.name) {
            return each.end;
        }
    }
    return std::nullopt;
}

std::string formatText(const Options& options, const Summary& summary, const std::string& build)
{
    std::string text = headLine(options) + "build             " + build + "\n" + interruptionLine(options, summary);
    // Games not played are no news in an interrupted run, whose own line has already said how many
    // of the games finished. Lost games are reported either way.
    if (summary.lostGames > 0 || (summary.gamesNotPlayed > 0 && !summary.interrupted)) {
        text += format("INCOMPLETE: %s lost, %lld not played (see standard error); the figures are those of the "
                       "%lld finished\n",
                       counted(summary.lostGames, "game").c_str(), ll(summary.gamesNotPlayed), ll(summary.games));
    }
    text += format("pieces            %lld (%s capped, %lld stalled; %s)\n", ll(summary.pieces),
                   counted(summary.cappedGames, "game").c_str(), ll(summary.stalledGames),
                   counted(summary.notices, "no-placement notice").c_str());
    text += rowsLine(summary);
    text += survivalLines(options, summary);
    text += format("advices           %lld\n", ll(summary.advices));
    // A movie that failed gets no line here; the JSON report carries its error.
    if (summary.movie && summary.movie->error.empty()) {
        text += format("movie             game %lld, %lld pieces in %lld frames, %lld bytes: ", ll(options.firstGame()),
                       ll(summary.movie->pieces), ll(summary.movie->frames), ll(summary.movie->bytes)) +
                options.movie + "\n";
    }
    text += format("time              %.2f s on %s, %.0f pieces per second\n", summary.seconds,
                   counted(summary.workers, "worker").c_str(), summary.piecesPerSecond());
    // Only the CPU time is shown in the text. The JSON gives the wall time beside it.
    text += format("advise latency    median %.1f us, 99th percentile %.1f us, max %.1f us, of the workers' CPU time\n",
                   summary.adviseCpuLatency.percentileMicroseconds(0.5),
                   summary.adviseCpuLatency.percentileMicroseconds(0.99),
                   summary.adviseCpuLatency.percentileMicroseconds(1));
    return text + shardLines(summary);
}

// QX_VERSION must be defined as a string literal when this is built, as it initialises an array.
// The extern declaration in the header is what makes this const visible to other sources.
const char programVersion[] = QX_VERSION;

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

// Leaves both the outer object and the per_game array open; jsonTotals closes the array and
// jsonTiming the object. With a shard, games_asked is gameCount(), while run_games is the options'
// own number of games.
std::string jsonOpening(const Options& options, const std::string& build)
{
    std::string json = format("{\"seed\": %u, \"max_pieces\": %lld, \"games_asked\": %lld, \"version\": ",
                              options.seed, ll(options.maxPieces), ll(options.gameCount())) +
                       jsonString(programVersion) + ", \"build\": " + jsonString(build);
    if (options.shard) {
        json += format(", \"shard\": {\"index\": %lld, \"count\": %lld, \"run_games\": %lld}", ll(options.shard->index),
                       ll(options.shard->count), ll(options.games));
    }
    return json + ", \"per_game\": [";
}

// The comma goes before each game but the first, so the array never ends in one and the writer
// need not know which game is last. first must therefore be true for the first game written, and
// for no other.
std::string jsonGame(const GameOutcome& outcome, bool first)
{
    const std::string start = format("%s{\"game\": %lld, \"seed\": %u, ", first ? "\n" : ",\n", ll(outcome.game),
                                     outcome.seed);
    // A lost game has the reason in place of its figures, so a reader must look for "lost" before
    // it expects pieces or an end.
    if (!outcome.result) {
        return start + "\"lost\": " + jsonString(outcome.lostBecause) + "}";
    }
    const GameResult& game = *outcome.result;
    return start + format("\"pieces\": %lld, \"rows_cleared\": %lld, \"notices\": %lld, \"advices\": %lld, "
                          "\"end\": \"%s\", \"seconds\": %.6f}",
                          ll(game.pieces), ll(game.rowsCleared), ll(game.notices), ll(outcome.advices),
                          endName(game.end), outcome.seconds);
}

// Begins by closing the per_game array and ends after a comma, so it fits only between the last
// game and jsonTiming.
std::string jsonTotals(const Options& options, const Summary& summary, Summary::Interval interval)
{
    std::string json = format("\n],\n\"games\": %lld, \"lost_games\": %lld, \"interrupted_games\": %lld, "
                              "\"not_played\": %lld, \"interrupted\": %s, ",
                              ll(summary.games), ll(summary.lostGames), ll(summary.interruptedGames),
                              ll(summary.gamesNotPlayed), summary.interrupted ? "true" : "false");
    json += format("\"pieces\": %lld, \"capped_games\": %lld, \"stalled_games\": %lld, \"notices\": %lld, "
                   "\"advices\": %lld,\n",
                   ll(summary.pieces), ll(summary.cappedGames), ll(summary.stalledGames), ll(summary.notices),
                   ll(summary.advices));
    const std::optional<double> mean =
        summary.games > 0 ? std::optional<double>(summary.rowsPerGameMean()) : std::nullopt;
    const std::optional<double> halfWidth = summary.rowsPerGameHalfWidth(interval);
    // The mean is dereferenced only where there is a half width. That takes two finished games,
    // and the mean exists from one on. A mean of 100 with a half width of 6.4 gives 93.6 and
    // 106.4.
    json += "\"rows_per_game\": {\"mean\": " + jsonNumber(mean, "%.3f") +
            ", \"ci95_low\": " + jsonNumber(halfWidth ? std::optional(*mean - *halfWidth) : std::nullopt, "%.3f") +
            ", \"ci95_high\": " + jsonNumber(halfWidth ? std::optional(*mean + *halfWidth) : std::nullopt, "%.3f") +
            "},\n";
    // The key appears only when a movie was asked for; its value is null when the summary has no
    // facts of one.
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
    return json;
}

// The pieces per second are worked out from the seconds as written, so that the
// line reads back as it is.
std::string jsonTiming(const Summary& summary)
{
    // Of 1000 pieces in 1.2346 s the line says 1.235 and 809.7, where the unrounded time would
    // give 810.0. A time under half a millisecond is written as 0.000, and the rate is then 0.
    const std::string seconds = format("%.3f", summary.seconds);
    const double written = std::strtod(seconds.c_str(), nullptr);
    const double piecesPerSecond = written > 0 ? static_cast<double>(summary.pieces) / written : 0;
    std::string json =
        format("\"timing\": {\"workers\": %lld, \"seconds\": %s, \"pieces_per_second\": %.1f, \"host\": ",
               ll(summary.workers), seconds.c_str(), piecesPerSecond) +
        jsonString(summary.host) + ", " + latencyJson("advise_us", summary.adviseLatency) + ", " +
        latencyJson("advise_cpu_us", summary.adviseCpuLatency);
    // A report without shards has no such key, not an empty array.
    if (!summary.shards.empty()) {
        json += shardsJson(summary.shards);
    }
    // The first brace closes the timing, the second the object that jsonOpening began.
    return json + "}}\n";
}

std::string jsonClose(const Options& options, const Summary& summary)
{
    return jsonTotals(options, summary) + jsonTiming(summary);
}
