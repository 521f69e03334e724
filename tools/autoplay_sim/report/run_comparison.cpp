/*
 * Compares two reports and gives the result as one text or JSON string. Each file is read in full
 * for its options and summary, and the statistics are worked out from the two summaries alone.
 * Only when both runs have the same seed are the files gone through again, line by line, to count
 * the games that were played differently. A failure at any step leaves its message in error and
 * gives no result.
 */
#include "tools/autoplay_sim/report/run_comparison.h"

#include <cmath>
#include <memory>

#include "tools/autoplay_sim/io/input_file.h"
#include "tools/autoplay_sim/report/comparison.h"
#include "tools/autoplay_sim/report/text_format.h"
#include "tools/autoplay_sim/shards/shard_file.h"

namespace {

// The file stays with its report because sameSeeds reads its game lines after the summary has been
// read, and both outputs name it.
struct ReadRun {
    std::unique_ptr<InputFile> file;
    ShardFile report;
};

std::optional<ReadRun> readRun(const std::string& path, std::string& error)
{
    ReadRun run{std::make_unique<InputFile>(path, InputFile::Reading::again, error), {}};
    // The constructor can report failure only through error, so this is tested before anything is
    // read from the file.
    if (!error.empty()) {
        return std::nullopt;
    }
    std::optional<ShardFile> report = readShardFile(*run.file, ReportNeed::anyReport, nullptr, error);
    if (!report) {
        return std::nullopt;
    }
    run.report = std::move(*report);
    return run;
}

// The games both runs finished with the same numbers, and so the same seeds.
// Under two caps, a game that reached the common cap in both may have been
// played alike or not: its results tell nothing past the smaller cap.
struct SameSeeds {
    std::int64_t compared = 0;
    std::int64_t different = 0;
    std::int64_t bothAtCommonCap = 0;
};

// Walks both files at once like a merge, which needs the game numbers to rise in each. With games
// 1, 2, 4 in A and 2, 3, 4 in B, it passes over 1 and 3 and compares 2 and 4. It stops when either
// file runs out, as no pair can follow. On a failed read the counts are partial, and the caller
// must look at error before using them.
SameSeeds sameSeeds(ReadRun& a, ReadRun& b, std::int64_t commonCap, std::string& error)
{
    const bool capsDiffer = a.report.run.maxPieces != b.report.run.maxPieces;
    GameLines one(*a.file);
    GameLines other(*b.file);
    SameSeeds seeds;
    std::optional<GameOutcome> x = one.next(error);
    // Not read after a failure in the first file, whose message would otherwise be at risk of
    // being replaced.
    std::optional<GameOutcome> y = error.empty() ? other.next(error) : std::nullopt;
    while (x && y && error.empty()) {
        // A lost game has no result, so that is tested before its end is looked at. An interrupted
        // game stopped at an arbitrary point and would look different without having been played
        // differently.
        const bool finished = x->result && y->result && x->result->end != GameEnd::interrupted &&
                              y->result->end != GameEnd::interrupted;
        if (x->game == y->game && finished) {
            // With caps of 1000 and 5000, a game that made 1000 pieces in one run and 3200 in the
            // other may have gone alike up to 1000, so it is counted apart. One that ended at 400
            // in one run and went on to 1000 in the other is compared, and is different. Under
            // equal caps all pairs are compared.
            if (capsDiffer && x->result->pieces >= commonCap && y->result->pieces >= commonCap) {
                ++seeds.bothAtCommonCap;
            } else {
                ++seeds.compared;
                // Adds 1 when the results or the number of searches differ. The seconds are left
                // out, since they change between runs of the same game.
                seeds.different += x->result != y->result || x->advices != y->advices;
            }
        }
        // Both are settled before either side moves: reading the next x first would change the
        // second test, or leave it with an empty x. Equal numbers advance both sides.
        const bool advanceOne = x->game <= y->game;
        const bool advanceOther = y->game <= x->game;
        if (advanceOne) {
            x = one.next(error);
        }
        if (advanceOther && error.empty()) {
            y = other.next(error);
        }
    }
    return seeds;
}

// The runs, their figures set against each other, and the games of the same seeds.
struct Compared {
    ReadRun a;
    ReadRun b;
    Comparison figures;
    std::optional<SameSeeds> seeds;  // empty when the runs have different seeds
};

// For a shard the number of games given is that of the options, the whole run's, while the
// finished count is the shard's own.
std::string runLine(const char* which, const ReadRun& run)
{
    const Options& options = run.report.run;
    const Summary& summary = run.report.summary;
    std::string line = std::string(which) + "  " + run.file->name() + ": seed " + std::to_string(options.seed) + ", ";
    line += options.shard ? "shard " + shardName(*options.shard) + " of " + std::to_string(options.games) + " games"
                          : std::to_string(options.games) + " games";
    line += format(", at most %lld pieces a game; %lld finished", ll(options.maxPieces), ll(summary.games));
    // None of the three is negative, so the sum is above 0 as soon as one of them is, and a
    // complete run gets the short line.
    if (summary.interruptedGames + summary.lostGames + summary.gamesNotPlayed > 0) {
        line += format(", %lld interrupted, %lld lost, %lld not played", ll(summary.interruptedGames),
                       ll(summary.lostGames), ll(summary.gamesNotPlayed));
    }
    return line + "\n";
}

std::string commonCapLine(const Compared& runs)
{
    const ComparedRun& a = runs.figures.a;
    const ComparedRun& b = runs.figures.b;
    if (a.cap == b.cap) {
        return "";
    }
    // Picks which run has the smaller cap, and so both letters and the other cap. With 1000 for A
    // and 5000 for B the line reads: 1000 pieces, A's: B's games are seen no further (its cap is
    // 5000).
    const bool ofA = a.cap < b.cap;
    return format("common cap        %lld pieces, %s's: %s's games are seen no further (its cap is %lld)\n",
                  ll(runs.figures.commonCap), ofA ? "A" : "B", ofA ? "B" : "A", ll(ofA ? b.cap : a.cap));
}

// A reason in withheld takes the place of the figures, and an empty one means that the means may
// be compared. The label is padded to 18 characters, the width of the labels written out in the
// other lines. alsoWithheld names a further test that the same reason rules out.
std::string meansLine(const char* what, const ExactMoments& a, const ExactMoments& b,
                      const std::optional<DifferenceOfMeans>& difference, const std::string& withheld,
                      const char* alsoWithheld = "")
{
    if (!withheld.empty()) {
        return format("%-18snot compared%s: ", what, alsoWithheld) + withheld + "\n";
    }
    std::string line = format("%-18sA %.1f, B %.1f", what, a.mean(), b.mean());
    if (difference) {
        return line + format("; B - A = %.1f, 95%% confidence %.1f to %.1f (t, %.1f degrees of freedom)\n",
                             difference->difference, difference->low, difference->high, difference->degreesOfFreedom);
    }
    return line + "; the difference's interval needs two finished games in each\n";
}

std::string mannWhitneyLine(const Comparison& figures)
{
    // Says nothing when the pieces are withheld, because the line of the means before it has
    // already ruled this test out.
    if (!figures.piecesWithheld.empty()) {
        return "";
    }
    if (const std::optional<MannWhitney>& test = figures.mannWhitney) {
        return format("pieces            Mann-Whitney U = %.1f, z = %.2f, p = %.3g (two-sided)\n", test->u, test->z,
                      test->p);
    }
    return "pieces            Mann-Whitney test not available: it needs finished games whose pieces differ\n";
}

// Has no withheld case, unlike the plain means: the restricted mean allows for censored games.
// Without an interval both means are still shown.
std::string restrictedLine(const Comparison& figures)
{
    const std::string start = format("restricted mean   to %lld pieces: A %.1f, B %.1f", ll(figures.commonCap),
                                     figures.a.restricted.mean, figures.b.restricted.mean);
    if (const std::optional<RestrictedMeanDifference>& difference = figures.restricted) {
        return start + format("; B - A = %.1f, 95%% confidence %.1f to %.1f (normal), p = %.3g\n",
                              difference->difference, difference->low, difference->high, difference->p);
    }
    return start + "; no game of either ended before it, so neither varies\n";
}

std::string logRankLine(const Comparison& figures)
{
    if (const std::optional<LogRank>& test = figures.logRank) {
        return format("survival          log-rank chi-square = %.2f (1 degree of freedom), p = %.3g\n",
                      test->chiSquare, test->p);
    }
    return "survival          log-rank test not available: no game ended where both runs had games going\n";
}

// Different run seeds are told apart from equal seeds with nothing in common: the first has no
// counts at all, the second says 0 of the 0 games.
std::string sameSeedsLine(const Compared& runs)
{
    if (!runs.seeds) {
        return "same seeds        none: A has run seed " + std::to_string(runs.a.report.run.seed) + ", B " +
               std::to_string(runs.b.report.run.seed) + "\n";
    }
    std::string line =
        format("same seeds        %lld of the %lld games both finished with the same seeds were played differently",
               ll(runs.seeds->different), ll(runs.seeds->compared));
    if (runs.seeds->bothAtCommonCap > 0) {
        line += format("; %lld more reached the common cap in both, where their results cannot tell",
                       ll(runs.seeds->bothAtCommonCap));
    }
    return line + "\n";
}

// The pieces line must stay directly before the Mann-Whitney one, since it speaks for both when
// they are withheld.
std::string asText(const Compared& runs)
{
    const Comparison& figures = runs.figures;
    return runLine("A", runs.a) + runLine("B", runs.b) + commonCapLine(runs) + "censored          " +
           censoringLine(figures) + "\n" +
           meansLine("rows per game", figures.a.rows, figures.b.rows, figures.rows, figures.rowsWithheld) +
           meansLine("pieces per game", figures.a.pieces, figures.b.pieces, figures.pieces, figures.piecesWithheld,
                     ", nor by Mann-Whitney") +
           mannWhitneyLine(figures) + restrictedLine(figures) + logRankLine(figures) + sameSeedsLine(runs);
}

// Ten significant digits, with an exponent for a very small p, which JSON allows. The value must
// be finite, since inf and nan are not JSON; callers write null where a figure does not exist.
std::string number(double value)
{
    return format("%.10g", value);
}

// Here "cut_short" is the number of interrupted games, while "interrupted" says whether the run
// itself was.
std::string runJson(const ReadRun& run)
{
    const Options& options = run.report.run;
    const Summary& summary = run.report.summary;
    return "{\"file\": " + jsonString(run.file->name()) +
           format(", \"seed\": %u, \"games\": %lld, \"shard\": ", options.seed, ll(options.games)) +
           (options.shard ? jsonString(shardName(*options.shard)) : "null") +
           format(", \"max_pieces\": %lld, \"finished\": %lld, \"cut_short\": %lld, \"lost\": %lld, "
                  "\"not_played\": %lld, \"interrupted\": %s}",
                  ll(options.maxPieces), ll(summary.games), ll(summary.interruptedGames), ll(summary.lostGames),
                  ll(summary.gamesNotPlayed), summary.interrupted ? "true" : "false");
}

// A reader meets two shapes: an object with only the reason when the comparison is withheld, or
// one with all the figures, null where there is none.
std::string meansJson(const ExactMoments& a, const ExactMoments& b,
                      const std::optional<DifferenceOfMeans>& difference, const std::string& withheld)
{
    if (!withheld.empty()) {
        return "{\"withheld\": " + jsonString(withheld) + "}";
    }
    const auto mean = [](const ExactMoments& moments) { return moments.count() > 0 ? number(moments.mean()) : "null"; };
    std::string json = "{\"a\": " + mean(a) + ", \"b\": " + mean(b) + ", \"difference\": ";
    // One finished game in each run is enough for a difference, but the interval needs two. The
    // difference can therefore be a number while both of its limits are null.
    json += a.count() > 0 && b.count() > 0 ? number(b.mean() - a.mean()) : "null";
    if (!difference) {
        return json + ", \"ci95_low\": null, \"ci95_high\": null, \"interval\": \"t\", \"degrees_of_freedom\": null}";
    }
    return json + ", \"ci95_low\": " + number(difference->low) + ", \"ci95_high\": " + number(difference->high) +
           ", \"interval\": \"t\", \"degrees_of_freedom\": " + number(difference->degreesOfFreedom) + "}";
}

// An object with "withheld" means that the test was ruled out, null that it was allowed but could
// not be worked out.
std::string mannWhitneyJson(const Comparison& figures)
{
    if (!figures.piecesWithheld.empty()) {
        return "{\"withheld\": " + jsonString(figures.piecesWithheld) + "}";
    }
    if (const std::optional<MannWhitney>& test = figures.mannWhitney) {
        return "{\"u\": " + number(test->u) + ", \"z\": " + number(test->z) + ", \"p\": " + number(test->p) + "}";
    }
    return "null";
}

// The standard errors are the roots of the variances: a variance of 0.25 is written as 0.5. The
// difference is given even when neither mean varies; only the interval, z and p are null then.
std::string restrictedJson(const Comparison& figures)
{
    const RestrictedMean& a = figures.a.restricted;
    const RestrictedMean& b = figures.b.restricted;
    std::string json = format("{\"to\": %lld, \"a\": ", ll(figures.commonCap)) + number(a.mean) +
                       ", \"a_se\": " + number(std::sqrt(a.variance)) + ", \"b\": " + number(b.mean) +
                       ", \"b_se\": " + number(std::sqrt(b.variance)) + ", \"difference\": " + number(b.mean - a.mean);
    if (const std::optional<RestrictedMeanDifference>& difference = figures.restricted) {
        return json + ", \"ci95_low\": " + number(difference->low) + ", \"ci95_high\": " + number(difference->high) +
               ", \"interval\": \"normal\", \"z\": " + number(difference->z) + ", \"p\": " + number(difference->p) +
               "}";
    }
    return json + ", \"ci95_low\": null, \"ci95_high\": null, \"interval\": \"normal\", \"z\": null, \"p\": null}";
}

// Puts each top-level key on a line of its own. A null log_rank means that the test was not
// available, a null same_seeds that the runs had different seeds.
std::string asJson(const Compared& runs)
{
    const Comparison& figures = runs.figures;
    std::string json = "{\"a\": " + runJson(runs.a) + ",\n\"b\": " + runJson(runs.b) + ",\n" +
                       format("\"common_cap\": %lld, \"censored\": ", ll(figures.commonCap)) +
                       jsonString(censoringLine(figures)) + ",\n";
    json += "\"rows_per_game\": " + meansJson(figures.a.rows, figures.b.rows, figures.rows, figures.rowsWithheld) +
            ",\n";
    json += "\"pieces_per_game\": " +
            meansJson(figures.a.pieces, figures.b.pieces, figures.pieces, figures.piecesWithheld) + ",\n";
    json += "\"mann_whitney\": " + mannWhitneyJson(figures) + ",\n";
    json += "\"restricted_mean\": " + restrictedJson(figures) + ",\n";
    json += "\"log_rank\": " + (figures.logRank ? "{\"chi_square\": " + number(figures.logRank->chiSquare) +
                                                      ", \"p\": " + number(figures.logRank->p) + "}"
                                                : std::string("null")) +
            ",\n";
    json += "\"same_seeds\": " +
            (runs.seeds ? format("{\"compared\": %lld, \"different\": %lld, \"both_at_common_cap\": %lld}",
                                 ll(runs.seeds->compared), ll(runs.seeds->different), ll(runs.seeds->bothAtCommonCap))
                        : std::string("null"));
    return json + "}\n";
}

}  // namespace

std::optional<std::string> compareRuns(const CompareOptions& options, std::string& error)
{
    std::optional<ReadRun> a = readRun(options.first, error);
    // B is not read when A failed, so error keeps the message about A. Testing b alone afterwards
    // covers both failures.
    std::optional<ReadRun> b = a ? readRun(options.second, error) : std::nullopt;
    if (!b) {
        return std::nullopt;
    }
    // Moves both runs out of a and b, which must not be used after this.
    Compared runs{std::move(*a), std::move(*b), {}, std::nullopt};
    runs.figures = compareSummaries(runs.a.report.summary, runs.a.report.run.maxPieces, runs.b.report.summary,
                                    runs.b.report.run.maxPieces);
    // A game's seed comes from the run's seed and its number, so only equal run seeds make games
    // of the same number comparable one by one.
    if (runs.a.report.run.seed == runs.b.report.run.seed) {
        runs.seeds = sameSeeds(runs.a, runs.b, runs.figures.commonCap, error);
        // The statistics are ready by now, but a failure in this second reading gives up the whole
        // comparison, so that no partial count is printed as a full one.
        if (!error.empty()) {
            return std::nullopt;
        }
    }
    return options.json ? asJson(runs) : asText(runs);
}
