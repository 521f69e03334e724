#include "tools/autoplay_sim/report/run_comparison.h"

#include <memory>

#include "tools/autoplay_sim/io/input_file.h"
#include "tools/autoplay_sim/report/text_format.h"
#include "tools/autoplay_sim/report/two_sample_tests.h"
#include "tools/autoplay_sim/shards/shard_file.h"

namespace {

struct ReadRun {
    std::unique_ptr<InputFile> file;
    ShardFile report;
};

std::optional<ReadRun> readRun(const std::string& path, std::string& error)
{
    ReadRun run{std::make_unique<InputFile>(path, InputFile::Reading::again, error), {}};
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

std::string runLine(const char* which, const ReadRun& run)
{
    const Options& options = run.report.run;
    const Summary& summary = run.report.summary;
    std::string line = std::string(which) + "  " + run.file->name() + ": seed " + std::to_string(options.seed) + ", ";
    line += options.shard ? "shard " + shardName(*options.shard) + " of " + std::to_string(options.games) + " games"
                          : std::to_string(options.games) + " games";
    line += format(", at most %lld pieces a game; %lld finished", static_cast<long long>(options.maxPieces),
                   static_cast<long long>(summary.games));
    if (summary.interruptedGames + summary.lostGames + summary.gamesNotPlayed > 0) {
        line +=
            format(", %lld interrupted, %lld lost, %lld not played", static_cast<long long>(summary.interruptedGames),
                   static_cast<long long>(summary.lostGames), static_cast<long long>(summary.gamesNotPlayed));
    }
    return line + "\n";
}

std::string meansLine(const char* what, const ExactMoments& a, const ExactMoments& b)
{
    std::string line = format("%-18sA %.1f, B %.1f", what, a.mean(), b.mean());
    if (const std::optional<DifferenceOfMeans> difference = differenceOfMeans(a, b)) {
        return line + format("; B - A = %.1f, 95%% confidence %.1f to %.1f\n", difference->difference, difference->low,
                             difference->high);
    }
    return line + "; the difference's interval needs two finished games in each\n";
}

// The games of both that have the same numbers, and so the same seeds, walked in step.
std::string sameSeedsLine(ReadRun& a, ReadRun& b, std::string& error)
{
    if (a.report.run.seed != b.report.run.seed) {
        return "same seeds        none: A has run seed " + std::to_string(a.report.run.seed) + ", B " +
               std::to_string(b.report.run.seed) + "\n";
    }
    GameLines one(*a.file);
    GameLines other(*b.file);
    std::int64_t compared = 0;
    std::int64_t different = 0;
    std::optional<GameOutcome> x = one.next(error);
    std::optional<GameOutcome> y = error.empty() ? other.next(error) : std::nullopt;
    while (x && y && error.empty()) {
        if (x->game == y->game) {
            const bool finished = x->result && y->result && x->result->end != GameEnd::interrupted &&
                                  y->result->end != GameEnd::interrupted;
            compared += finished;
            different += finished && (x->result != y->result || x->advices != y->advices);
        }
        const bool advanceOne = x->game <= y->game;
        const bool advanceOther = y->game <= x->game;
        if (advanceOne) {
            x = one.next(error);
        }
        if (advanceOther && error.empty()) {
            y = other.next(error);
        }
    }
    return format(
        "same seeds        %lld of the %lld games both finished with the same seeds were played differently\n",
        static_cast<long long>(different), static_cast<long long>(compared));
}

}  // namespace

std::optional<std::string> compareRuns(const CompareOptions& options, std::string& error)
{
    std::optional<ReadRun> a = readRun(options.first, error);
    std::optional<ReadRun> b = a ? readRun(options.second, error) : std::nullopt;
    if (!b) {
        return std::nullopt;
    }
    const Summary& first = a->report.summary;
    const Summary& second = b->report.summary;
    std::string text = runLine("A", *a) + runLine("B", *b);
    text += meansLine("rows per game", first.rows, second.rows);
    text += meansLine("pieces per game", first.piecesPerGame, second.piecesPerGame);
    if (const std::optional<MannWhitney> test = mannWhitney(first.survival, second.survival)) {
        text += format("pieces            Mann-Whitney U = %.1f, z = %.2f, p = %.3g (two-sided)\n", test->u, test->z,
                       test->p);
    } else {
        text += "pieces            Mann-Whitney test not available: it needs finished games whose pieces differ\n";
    }
    if (const std::optional<LogRank> test = logRank(first.survival, second.survival)) {
        text += format("survival          log-rank chi-square = %.2f (1 degree of freedom), p = %.3g\n",
                       test->chiSquare, test->p);
    } else {
        text += "survival          log-rank test not available: no game ended where both runs had games going\n";
    }
    text += sameSeedsLine(*a, *b, error);
    if (!error.empty()) {
        return std::nullopt;
    }
    return text;
}
