/*
 * Draws a repeatable sample of game numbers and plays recorded games again in worker processes to
 * compare the outcomes. In replayGames a task number is an index into the list of games, both in
 * the worker that plays the game and in the parent that compares it. Whatever goes wrong becomes a
 * line in problems, and the remaining games still get their turn where the pool can go on.
 */
#include "tools/autoplay_sim/shards/game_replays.h"

#include <algorithm>
#include <set>

#include "tools/autoplay_sim/run/game_report.h"
#include "tools/autoplay_sim/run/game_work.h"
#include "tools/autoplay_sim/run/stop_signals.h"
#include "tools/autoplay_sim/run/worker_pool.h"

namespace {

// SplitMix64: a fixed sequence for a seed, whatever the platform's library.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state(seed) {}
    // Below bound; the bias of the remainder is far below one in a billion for a run's counts.
    std::int64_t below(std::int64_t bound)
    {
        // The state wraps around as unsigned arithmetic, so the sequence is defined everywhere.
        // bound must be above 0, as it is the divisor below; chooseGames passes at least 1.
        state += 0x9e3779b97f4a7c15ull;
        std::uint64_t value = state;
        value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
        value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
        value ^= value >> 31;
        return static_cast<std::int64_t>(value % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t state;
};

std::string described(const GameOutcome& game)
{
    const GameResult& result = *game.result;
    return std::to_string(result.pieces) + " pieces, " + std::to_string(result.rowsCleared) + " rows, " +
           std::to_string(result.notices) + " notices, " + std::to_string(game.advices) + " advices, " +
           endName(result.end);
}

}  // namespace

// Floyd's sampling: one draw a game chosen, each count of games equally likely.
std::vector<std::int64_t> chooseGames(std::uint64_t seed, std::int64_t count, std::int64_t games)
{
    std::set<std::int64_t> chosen;
    SplitMix random(seed);
    // For 3 of 10 games, last is 7, 8, 9. If 4 is drawn at 7 and again at 8, the second draw adds
    // 8, which cannot be in the set yet because earlier picks were at most 7. Each round thus adds
    // exactly one new game, and the set returns them in ascending order.
    for (std::int64_t last = games - std::min(count, games); last < games; ++last) {
        const std::int64_t pick = random.below(last + 1);
        chosen.insert(chosen.contains(pick) ? last : pick);
    }
    return {chosen.begin(), chosen.end()};
}

GamesPlayedAgain replayGames(const Options& run, const std::vector<RecordedGame>& games)
{
    GamesPlayedAgain again;
    std::vector<std::string>& problems = again.problems;
    const GameWork work{run.seed, run.maxPieces, -1, -1, 0, nullptr};
    // Three games on eight cores get three workers; an empty list still gives one.
    const int workers =
        static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(games.size()), 1, usableCores()));
    // Runs in the parent and always returns true, so neither a differing game nor a dead worker
    // stops the others.
    const auto receive = [&](const WorkerAnswer& answer) {
        if (!answer.task) {
            problems.push_back(answer.text);
            return true;
        }
        const RecordedGame& recorded = games[static_cast<std::size_t>(*answer.task)];
        const std::string which = "game " + std::to_string(recorded.outcome.game) + " of " + recorded.file;
        const std::optional<GameReport> report = answer.answered ? decodeReport(answer.text) : std::nullopt;
        if (!report) {
            problems.push_back("cannot play " + which +
                               " again: " + (answer.answered ? "the worker's report could not be read" : answer.text));
            return true;
        }
        // Starts from the recorded outcome and replaces only the two things compared, the result
        // and the number of advices.
        GameOutcome played = recorded.outcome;
        played.result = report->result;
        played.advices = sampleCount(report->adviseSteps);
        if (played.result != recorded.outcome.result || played.advices != recorded.outcome.advices) {
            problems.push_back(which + " plays differently on this build: the file says " +
                               described(recorded.outcome) + "; played again, " + described(played));
        }
        return true;
    };
    const PoolEnd how =
        runWorkerPool({workers, 0, static_cast<std::int64_t>(games.size()),
                       [&work, &games](std::int64_t task) {
                           return playGameForReport(work, games[static_cast<std::size_t>(task)].outcome.game);
                       },
                       receive});
    // PoolEnd::stopped needs no line here: receive never asks for a stop, and the pool passes its
    // own failures to receive before it ends that way.
    if (how == PoolEnd::interrupted) {
        problems.push_back(std::string("the games were not all played again: stopped by ") +
                           StopSignals::name(StopSignals::first()));
        again.stoppedBy = StopSignals::first();
    }
    return again;
}
