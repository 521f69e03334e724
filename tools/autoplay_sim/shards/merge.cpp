/*
 * Reads each shard file once, adding its sums to one Summary, then proves by counting that the
 * shares cover the run, replays the chosen games if asked, and writes the report from the Summary.
 * JSON and per-game output need a second pass that picks the next game from whichever file owns
 * it. The steps share the problems list: once it holds a line, the later steps return without
 * doing their work. mergeShards fixes their order, on which the lookups in verify and writeGames
 * rely.
 */
#include "tools/autoplay_sim/shards/merge.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <unordered_map>

#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/io/input_file.h"
#include "tools/autoplay_sim/report/per_game_csv.h"
#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/run/machine.h"
#include "tools/autoplay_sim/run/stop_signals.h"
#include "tools/autoplay_sim/shards/game_replays.h"
#include "tools/autoplay_sim/shards/shard_file.h"

namespace {

constexpr std::size_t reportWrite = std::size_t{1} << 20;
// The games --verify lists by number before it says how many more.
constexpr std::size_t verifiedGamesNamed = 10;

std::string describe(const Options& run)
{
    return "seed " + std::to_string(run.seed) + ", " + std::to_string(run.games) +
           (run.games == 1 ? " game" : " games") + ", at most " + std::to_string(run.maxPieces) + " pieces a game";
}

bool sameRun(const Options& one, const Options& other)
{
    return one.seed == other.seed && one.games == other.games && one.maxPieces == other.maxPieces;
}

// The x with x * value = 1 modulo modulus, for value and modulus without a common factor.
__int128 inverse(__int128 value, __int128 modulus)
{
    // Extended Euclid. In the loop, previous * value equals a and current * value equals b, modulo
    // modulus; when b reaches 0, a is 1 and previous is the answer. For value 3 and modulus 5,
    // previous goes 0, 1, -1, 2, and 3 * 2 = 6 leaves 1.
    __int128 previous = 0;
    __int128 current = 1;
    __int128 a = modulus;
    __int128 b = value % modulus;
    while (b != 0) {
        const __int128 quotient = a / b;
        std::swap(a, b);
        b -= quotient * a;
        std::swap(previous, current);
        current -= quotient * previous;
    }
    // previous may be negative here; this brings it into 0 to modulus - 1.
    return (previous % modulus + modulus) % modulus;
}

// The first game of a run of `games` that both shares hold, by the Chinese
// remainder theorem: shares K/N and L/M meet where K and L agree modulo the
// greatest common divisor of N and M, once in every least common multiple.
std::optional<std::int64_t> firstShared(const Shard& a, const Shard& b, std::int64_t games)
{
    // Shares 1/4 and 3/6 have divisor 2 and gap 2, so modulus is 3. steps becomes 1 * inverse(2,
    // 3) % 3 = 2, and the game is 1 + 4 * 2 = 9, which also leaves 3 when divided by 6. The
    // 128-bit type keeps the products from overflowing.
    const __int128 divisor = std::gcd(a.count, b.count);
    const __int128 gap = b.index - a.index;
    if (gap % divisor != 0) {
        return std::nullopt;
    }
    // Shard counts are at least 1, and so is the modulus.
    const __int128 modulus = b.count / divisor;
    // A gap below 0 leaves a remainder below 0, so modulus is added before the second %. The
    // smallest steps from 0 up gives the first common game. With modulus 1 each game of a is also
    // in b, so its first one is the answer.
    const __int128 steps =
        modulus <= 1 ? 0
                     : ((gap / divisor) % modulus + modulus) % modulus * inverse(a.count / divisor, modulus) % modulus;
    const __int128 game = a.index + a.count * steps;
    return game < games ? std::optional(static_cast<std::int64_t>(game)) : std::nullopt;
}

std::uint64_t randomSeed()
{
    std::random_device device;
    // Two 32-bit draws make 64 bits; the shift clears the top one, so the seed also fits a signed
    // 64-bit number.
    return ((std::uint64_t{device()} << 32) | device()) >> 1;
}

// One file of the merge once it was read whole and taken; the file stays open
// when its games are to be read again.
struct Taken {
    std::string name;
    std::unique_ptr<InputFile> file;
    Shard share;
    // Digest of the game lines at the first reading, for writeGames to compare with the second.
    std::uint64_t gamesDigest;
};

class Merge {
public:
    explicit Merge(const MergeOptions& options) : options(options) {}

    // A file's shard joins the others when it is of their run and build and shares no game with them.
    void take(const std::string& path)
    {
        std::string error;
        const bool readAgain = options.json || !options.perGame.empty();
        auto file =
            std::make_unique<InputFile>(path, readAgain ? InputFile::Reading::again : InputFile::Reading::once, error);
        if (!error.empty()) {
            problems.push_back(error);
            return;
        }
        // The callback gets the run from the reader, because the member run is not set until the
        // first file is joined. It may record games of a file that is refused afterwards; verify
        // then returns before using them.
        std::optional<ShardFile> shard = readShardFile(
            *file, ReportNeed::wholeShard,
            [this, &file](const Options& run, const GameOutcome& game) { keepForVerify(run, game, file->name()); },
            error);
        if (!shard) {
            problems.push_back(error);
            return;
        }
        if (const std::string why = refusal(*shard, file->name()); !why.empty()) {
            problems.push_back(why);
            return;
        }
        join(*shard, file->path());
        // Copied before the InputFile is destroyed or moved away.
        const std::string name = file->name();
        if (!readAgain) {
            file.reset();
        }
        // This must follow refusal and join, which tell the first file by taken being empty.
        taken.push_back({name, std::move(file), shard->run.shard.value_or(Shard{}), shard->gamesDigest});
    }

    // Every game must be in some file.
    void checkWhole()
    {
        if (!problems.empty() || taken.empty()) {
            return;
        }
        // refusal has made sure that no two shares overlap, so equal totals prove that no game is
        // missing. In a run of 10 games, shares 0/3 and 1/3 hold 4 + 3 = 7, and the search below
        // stops at game 2.
        std::int64_t held = 0;
        for (const Taken& each : taken) {
            Options share = run;
            share.shard = each.share;
            held += share.gameCount();
        }
        if (held == run.games) {
            return;
        }
        std::int64_t game = 0;
        while (owner(game)) {
            ++game;
        }
        const std::int64_t count = taken.front().share.count;
        problems.push_back("game " + std::to_string(game) + " is in none of the files: shard " +
                           shardName({game % count, count}) + " is missing");
    }

    // Made before any game is played again, so that a file that cannot be
    // written is refused before the work.
    void makePerGameFile()
    {
        if (!problems.empty() || options.perGame.empty()) {
            return;
        }
        std::string error;
        csv.emplace(options.perGame, run, PerGameCsv::Writes::gathered, error);
        if (!error.empty()) {
            problems.push_back(error);
            csv.reset();
        }
    }

    // The stopping signal that stopped the games played again, or 0.
    int verify(std::vector<std::string>& notes)
    {
        if (!problems.empty() || options.verify == 0) {
            return 0;
        }
        notes.push_back("verifying " + chosenNames() + ", chosen with --verify-seed " + std::to_string(verifySeed()));
        if (build != programBuild) {
            notes.push_back("the shards were played by build " + build + ", and this is build " + programBuild +
                            ": a game may play differently for that alone");
        }
        std::vector<RecordedGame> games;
        // at() relies on checkWhole having found the run complete: each chosen game was then seen
        // by keepForVerify during the first reading.
        for (const std::int64_t game : chosen) {
            games.push_back(recorded.at(game));
        }
        const auto start = std::chrono::steady_clock::now();
        const GamesPlayedAgain again = replayGames(run, games);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        problems.insert(problems.end(), again.problems.begin(), again.problems.end());
        if (again.problems.empty()) {
            char time[32];
            std::snprintf(time, sizeof time, "%.2f s", seconds.count());
            notes.push_back("the " + std::to_string(games.size()) + " games played again as their files say, in " +
                            time);
        }
        return again.stoppedBy;
    }

    // The whole run's report, once every file was taken without a problem.
    std::string write(int reportFile)
    {
        if (!problems.empty()) {
            return "";
        }
        summary.host = machineName();
        Options whole = run;
        // The first file's share would otherwise describe the merged run.
        whole.shard.reset();
        BufferedOutput out(reportFile, reportWrite);
        if (options.json || csv) {
            writeGames(whole, out);
        }
        if (!problems.empty()) {
            return "";
        }
        out.write(options.json ? jsonClose(whole, summary) : formatText(whole, summary, build));
        out.flush();
        return out.error();
    }

    std::vector<std::string> problems;

private:
    std::string refusal(const ShardFile& shard, const std::string& name) const
    {
        if (taken.empty()) {
            return "";
        }
        const std::string& first = taken.front().name;
        if (!sameRun(shard.run, run)) {
            return name + ": game " + std::to_string(shard.run.firstGame()) + " is of another run (" +
                   describe(shard.run) + ") than " + first + " (" + describe(run) + ")";
        }
        // Tested before join adds the counts, so the sums stay in range.
        if (!summary.roomFor(shard.summary.notices, shard.summary.advices)) {
            return name + ": its games' notices or advices, with the other files', are more than a report can add up";
        }
        if (shard.build != build) {
            return name + ": was played by build " + shard.build + ", and " + first + " by build " + build +
                   ": a run is merged from shards of one build";
        }
        const Shard share = shard.run.shard.value_or(Shard{});
        for (const Taken& other : taken) {
            if (const std::optional<std::int64_t> game = firstShared(share, other.share, run.games)) {
                return name + ": game " + std::to_string(*game) + " is also in " + other.name;
            }
        }
        return "";
    }

    void join(const ShardFile& shard, const std::string& path)
    {
        if (taken.empty()) {
            run = shard.run;
            build = shard.build;
        }
        const Summary& its = shard.summary;
        summary.addGames(its);
        summary.movie = its.movie ? its.movie : summary.movie;
        summary.adviseLatency.addSteps(its.adviseLatency.filledSteps());
        summary.adviseCpuLatency.addSteps(its.adviseCpuLatency.filledSteps());
        // Workers add up, but time is that of the slowest shard, as if the shards ran side by
        // side: 4 workers for 100 s and 8 for 60 s make 12 workers and 100 s.
        summary.workers += its.workers;
        summary.seconds = std::max(summary.seconds, its.seconds);
        // A file that is itself a merge brings its own list, so its shards are listed here one by
        // one and not as one entry.
        if (its.shards.empty()) {
            summary.shards.push_back({path, shard.run.shard.value_or(Shard{}), shard.run.gameCount(), its.workers,
                                      its.seconds, its.host, shard.build});
        } else {
            summary.shards.insert(summary.shards.end(), its.shards.begin(), its.shards.end());
        }
    }

    // The file that holds the game, among those taken.
    const Taken* owner(std::int64_t game)
    {
        // Filled at the first call and not again. It holds pointers into taken, so no file may be
        // taken after that, or growth of the vector would leave them dangling.
        if (owners.empty()) {
            for (const Taken& each : taken) {
                owners[each.share.count][each.share.index] = &each;
            }
        }
        // One lookup for each distinct shard count, not for each file: game 9 is sought as index 1
        // among the shares of count 4.
        for (const auto& [count, byIndex] : owners) {
            if (const auto found = byIndex.find(game % count); found != byIndex.end()) {
                return found->second;
            }
        }
        return nullptr;
    }

    // Each file's next game in turn, in the order of the games' numbers.
    void writeGames(const Options& whole, BufferedOutput& out)
    {
        std::string error;
        if (options.json) {
            out.write(jsonOpening(whole, build));
        }
        std::map<const Taken*, GameLines> lines;
        for (const Taken& each : taken) {
            // The files are still open here: write calls this for JSON or a per-game file, the
            // cases in which take keeps them.
            lines.emplace(&each, *each.file);
        }
        for (std::int64_t game = 0; game < run.games && out.error().empty(); ++game) {
            // Not null, since checkWhole found an owner for each game.
            const Taken* holder = owner(game);
            const std::optional<GameOutcome> outcome = lines.at(holder).next(error);
            if (!outcome || outcome->game != game) {
                problems.push_back(error.empty() ? holder->name + ": changed while it was read" : error);
                return;
            }
            if (options.json) {
                out.write(jsonGame(*outcome, game == 0));
            }
            if (csv && !csv->add(*outcome)) {
                break;
            }
        }
        for (auto& [holder, reader] : lines) {
            // After the last game a reader must meet the closing line, and its digest must match
            // the first reading. The digest catches an edit that keeps the game numbers and still
            // reads as a valid game.
            if (reader.next(error) || !error.empty() || reader.digest() != holder->gamesDigest) {
                problems.push_back(error.empty() ? holder->name + ": changed while it was read" : error);
                return;
            }
        }
        if (csv && (!csv->finish() || !csv->error().empty())) {
            problems.push_back(csv->error());
        }
    }

    void keepForVerify(const Options& from, const GameOutcome& game, const std::string& name)
    {
        if (options.verify == 0) {
            return;
        }
        // The choice waits for the first game, as the run's size is not known before a file is
        // opened. The later files must be of the same run, so it holds for them too.
        if (chosen.empty()) {
            chosen = chooseGames(verifySeed(), options.verify, from.games);
        }
        // binary_search needs chosen in ascending order.
        if (std::binary_search(chosen.begin(), chosen.end(), game.game)) {
            recorded.emplace(game.game, RecordedGame{game, name});
        }
    }

    std::uint64_t verifySeed()
    {
        if (!options.verifySeed) {
            // The draw is kept, so the seed named in the notes is the one the games were chosen
            // with.
            drawnSeed = drawnSeed.value_or(randomSeed());
            return *drawnSeed;
        }
        return *options.verifySeed;
    }

    std::string chosenNames() const
    {
        std::string named = chosen.size() == 1 ? "game " : std::to_string(chosen.size()) + " games: ";
        for (std::size_t i = 0; i < chosen.size() && i < verifiedGamesNamed; ++i) {
            named += (i == 0 ? "" : ", ") + std::to_string(chosen[i]);
        }
        if (chosen.size() > verifiedGamesNamed) {
            named += " and " + std::to_string(chosen.size() - verifiedGamesNamed) + " more";
        }
        return named;
    }

    const MergeOptions& options;
    std::vector<Taken> taken;
    Options run;
    std::string build;
    Summary summary;
    std::map<std::int64_t, std::unordered_map<std::int64_t, const Taken*>> owners;  // by shard count, then index
    std::optional<PerGameCsv> csv;
    std::optional<std::uint64_t> drawnSeed;
    std::vector<std::int64_t> chosen;  // the games --verify plays again
    std::unordered_map<std::int64_t, RecordedGame> recorded;
};

}  // namespace

MergeEnd mergeShards(const MergeOptions& options, int reportFile, ProgressBar& progress)
{
    Merge merge(options);
    std::int64_t read = 0;
    // A refused file does not end the loop, so one merge names the problems of several files.
    for (const std::string& name : options.files) {
        merge.take(name);
        progress.update(++read);
    }
    progress.finish();
    merge.checkWhole();
    merge.makePerGameFile();
    MergeEnd end;
    if (!merge.problems.empty()) {
        end.problems = merge.problems;
        end.status = replay::exitRefused;
        return end;
    }
    const int stoppedBy = merge.verify(end.notes);
    end.writeError = merge.write(reportFile);
    // Copied after write, which can still add problems.
    end.problems = merge.problems;
    // A signal decides the status even when there are problems too.
    if (stoppedBy != 0) {
        end.status = StopSignals::exitStatus(stoppedBy);
    } else if (!end.problems.empty() || !end.writeError.empty()) {
        end.status = replay::exitFailed;
    }
    return end;
}
