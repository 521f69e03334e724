/*
 * Joins the result files of a run's shards into one report. mergeShards feeds the files one by one
 * to a Merge, which either accepts a file or adds a line to problems, and then asks it once for
 * the report. Accepted shards, their names and the owner table share one index: owner gives for a
 * game number the position of its shard in the other two. One problem anywhere is enough to leave
 * the report unwritten, yet the remaining files are still read so that their problems are listed
 * too.
 */
#include "merge.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "fd_io.h"
#include "report.h"
#include "shard_file.h"

namespace {

constexpr int noShard = -1;

bool readText(const std::string& name, std::string& text)
{
    std::ifstream file(name, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set and its end bit clear, so both tests are
    // false.
    return file.good() || file.eof();
}

std::string describe(const Options& run)
{
    return "seed " + std::to_string(run.seed) + ", " + std::to_string(run.games) +
           (run.games == 1 ? " game" : " games") + ", at most " + std::to_string(run.maxPieces) + " pieces a game";
}

bool sameRun(const Options& one, const Options& other)
{
    // The shard and the output format may differ between files of one run, so they are left out.
    return one.seed == other.seed && one.games == other.games && one.maxPieces == other.maxPieces;
}

// Game i of the run is the ((i - K) / N)-th game of shard K/N.
const GameOutcome& gameOf(const ShardFile& shard, std::size_t game)
{
    // With shard 1/3, whose games are 1, 4, 7 and so on, game 7 is at (7 - 1) / 3 = 2. This needs
    // the shard's games in ascending order without a gap. A file without a shard counts as the
    // default Shard.
    const Shard share = shard.run.shard.value_or(Shard{});
    return shard.games[(game - static_cast<std::size_t>(share.index)) / static_cast<std::size_t>(share.count)];
}

class Merge {
public:
    explicit Merge(const MergeOptions& options) : options(options) {}

    // A file's shard joins the others when it is of their run and shares no game with them.
    void take(const std::string& name)
    {
        std::string text;
        std::string error;
        if (!readText(name, text)) {
            problems.push_back("cannot read " + name + ": " + std::strerror(errno));
            return;
        }
        std::optional<ShardFile> shard = readShardFile(name, text, error);
        if (!shard) {
            problems.push_back(error);
            return;
        }
        // The first accepted file sets the run that the others are held against, which need not be
        // the first one named.
        if (!shards.empty() && !sameRun(shard->run, shards.front().run)) {
            problems.push_back(name + ": game " + std::to_string(shard->run.firstGame()) + " is of another run (" +
                               describe(shard->run) + ") than " + names.front() + " (" +
                               describe(shards.front().run) + ")");
            return;
        }
        if (shards.empty()) {
            owner.assign(static_cast<std::size_t>(shard->run.games), noShard);
        }
        // All games are checked before one is claimed, so a refused file leaves no mark in owner.
        for (const GameOutcome& game : shard->games) {
            if (const int other = owner[static_cast<std::size_t>(game.game)]; other != noShard) {
                problems.push_back(name + ": game " + std::to_string(game.game) + " is also in " +
                                   names[static_cast<std::size_t>(other)]);
                return;
            }
        }
        for (const GameOutcome& game : shard->games) {
            // The shard's index is the size before the push below, so this loop has to come first.
            owner[static_cast<std::size_t>(game.game)] = static_cast<int>(shards.size());
        }
        shards.push_back(std::move(*shard));
        names.push_back(name);
    }

    // The whole run's report, once every file was taken without a problem.
    std::optional<std::string> report()
    {
        if (!problems.empty()) {
            return std::nullopt;
        }
        const auto missing = std::find(owner.begin(), owner.end(), noShard);
        if (missing != owner.end()) {
            // Only the lowest missing game is named. If game 6 is missing and the first file is of
            // 4 shards, the message names shard 2/4.
            const std::int64_t game = missing - owner.begin();
            const std::int64_t count = shards.front().run.shard.value_or(Shard{}).count;
            problems.push_back("game " + std::to_string(game) + " is in none of the files: shard " +
                               std::to_string(game % count) + "/" + std::to_string(count) + " is missing");
            return std::nullopt;
        }
        Options run = shards.front().run;
        run.shard.reset();
        run.json = options.json;
        Summary summary;
        std::string json = jsonOpening(run);
        // Going by game number and not by file makes the report the same in whatever order the
        // files were named.
        for (std::size_t game = 0; game < owner.size(); ++game) {
            const GameOutcome& outcome = gameOf(shards[static_cast<std::size_t>(owner[game])], game);
            summary.add(outcome);
            if (options.json) {
                json += jsonGame(outcome, game == 0);
            }
        }
        for (const ShardFile& shard : shards) {
            summary.adviseLatency.addSteps(shard.adviseSteps);
            summary.workers += shard.workers;
            // Shards play side by side, so their workers add up but the longest one gives the
            // time: 40 s and 55 s make 55 s.
            summary.seconds = std::max(summary.seconds, shard.seconds);
        }
        return options.json ? json + jsonClose(run, summary) : formatText(run, summary);
    }

    std::vector<std::string> problems;

private:
    // Held by reference, so the options must outlive the Merge.
    const MergeOptions& options;
    std::vector<ShardFile> shards;
    std::vector<std::string> names;
    std::vector<int> owner;  // for each game of the run, the shard that holds it
};

}  // namespace

MergeEnd mergeShards(const MergeOptions& options, int reportFile, ProgressBar& progress)
{
    Merge merge(options);
    std::int64_t read = 0;
    for (const std::string& name : options.files) {
        merge.take(name);
        progress.update(++read);
    }
    progress.finish();
    // Needs at least one file in options.files, which parseMergeOptions sees to, as report() reads
    // the first shard.
    const std::optional<std::string> report = merge.report();
    // Copied only after report(), which may itself add the problem of a missing game.
    MergeEnd end{merge.problems, ""};
    if (report && !writeAll(reportFile, report->data(), report->size())) {
        end.writeError = std::strerror(errno);
    }
    return end;
}
