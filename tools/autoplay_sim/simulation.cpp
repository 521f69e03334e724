/*
 * Plays the games on a worker pool and turns the answers, which may come in any order, into one
 * ordered report and a RunEnd. Run keeps each game in a map until all lower tasks are in, then
 * adds it to the summary and, for JSON, writes its line. A JSON report is opened before the pool
 * starts and closed by finish; a text report is written in finish alone. The first failed write is
 * remembered, blocks later ones and makes receive return false.
 */
#include "simulation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "fd_io.h"
#include "game_report.h"
#include "game_seeds.h"
#include "game_work.h"
#include "worker_pool.h"

namespace {

// Takes the games as the workers finish them and hands them on in the order of
// their numbers, so the report is the same however the games were shared out.
// The workers' tasks count the run's games from 0: task i plays options.gameNumber(i).
class Run {
public:
    Run(const Options& options, int reportFile, ProgressBar& progress)
        : options(options), reportFile(reportFile), progress(progress)
    {
    }

    bool write(const std::string& text)
    {
        if (end.writeError.empty() && !writeAll(reportFile, text.data(), text.size())) {
            end.writeError = std::strerror(errno);
        }
        return end.writeError.empty();
    }

    // False when the run must stop.
    bool receive(const WorkerAnswer& answer)
    {
        // An answer without a task belongs to no game: its text is noted as a problem and the run
        // goes on.
        if (!answer.task) {
            end.problems.push_back(answer.text);
            return true;
        }
        const std::int64_t game = options.gameNumber(*answer.task);
        GameOutcome outcome{game, gameSeed(options.seed, game), std::nullopt, answer.text};
        // There is no report either when the worker gave no answer, and the text says why, or when
        // its text cannot be decoded.
        const std::optional<GameReport> report =
            answer.answered ? decodeReport(answer.text) : std::optional<GameReport>();
        if (report) {
            outcome.result = report->result;
            end.summary.adviseLatency.addSteps(report->adviseSteps);
            takeMovie(report->movie);
        } else {
            outcome.lostBecause = answer.answered ? "the worker's report could not be read" : answer.text;
            end.problems.push_back(outcome.lostBecause + " while playing game " + std::to_string(game) + " (seed " +
                                   std::to_string(outcome.seed) + "); the game is left out of the report");
        }
        progress.update(++known);
        // A lost game waits in line too. It fills its place, so the games after it are not held
        // up.
        waiting.emplace(*answer.task, std::move(outcome));
        return handOnInOrder(false);
    }

    // Once no more games will come: those that finished after a game that never
    // did are handed on too, still in order.
    RunEnd finish(PoolEnd how, double seconds)
    {
        // Must come before the counts below, as it adds the last games to the summary: of 10 games
        // with 7 finished and 1 lost, 2 were not played.
        handOnInOrder(true);
        Summary& summary = end.summary;
        summary.interrupted = how == PoolEnd::interrupted;
        summary.gamesNotPlayed = options.gameCount() - summary.games - summary.lostGames;
        summary.seconds = seconds;
        // A movie that failed to write is set in the summary too, with its error, so it is not
        // reported a second time here.
        if (!options.movie.empty() && !summary.movie) {
            end.problems.push_back("the movie " + options.movie + " is incomplete: its game did not finish");
        }
        if (end.writeError.empty()) {
            write(options.json ? jsonClose(options, summary) : formatText(options, summary));
        }
        return end;
    }

    RunEnd& result()
    {
        return end;
    }

private:
    void takeMovie(const std::optional<MovieFacts>& movie)
    {
        if (!movie) {
            return;
        }
        end.summary.movie = movie;
        if (!movie->error.empty()) {
            end.problems.push_back("cannot write the movie to " + options.movie + ": " + movie->error);
        }
    }

    // If task 2 comes first, then 0, then 1, game 0 is handed on when it arrives, and 1 and 2
    // together when 1 does. With skippingGaps, tasks 4 and 6 are handed on even if 3 and 5 never
    // came.
    bool handOnInOrder(bool skippingGaps)
    {
        while (!waiting.empty() && (skippingGaps || waiting.begin()->first == nextTask)) {
            // A reference into the map, so the outcome and its key must be used before the erase
            // below.
            const GameOutcome& outcome = waiting.begin()->second;
            end.summary.add(outcome);
            if (options.json) {
                // Goes by the games handed on, not by the task, so the first line is marked as
                // first even when task 0 never came.
                write(jsonGame(outcome, handedOn == 0));
            }
            ++handedOn;
            nextTask = waiting.begin()->first + 1;
            waiting.erase(waiting.begin());
        }
        return end.writeError.empty();
    }

    const Options& options;
    int reportFile;
    ProgressBar& progress;
    RunEnd end;
    std::map<std::int64_t, GameOutcome> waiting;  // by task
    std::int64_t nextTask = 0;
    std::int64_t handedOn = 0;
    std::int64_t known = 0;
};

}  // namespace

RunEnd simulate(const Options& options, int reportFile, int movieFile, ProgressBar& progress)
{
    Run run(options, reportFile, progress);
    if (options.json && !run.write(jsonOpening(options))) {
        return run.result();
    }
    // Without a movie the game to record is -1, otherwise the first game of this run's share.
    const GameWork work{options.seed, options.maxPieces, options.movie.empty() ? -1 : options.firstGame(), movieFile,
                        options.moviePieces};
    // With 8 jobs and 3 games, 3 workers are reported.
    run.result().summary.workers = static_cast<int>(std::min<std::int64_t>(options.jobs, options.gameCount()));
    const auto start = std::chrono::steady_clock::now();
    const PoolEnd how = runWorkerPool({options.jobs, 0, options.gameCount(),
                                       [&work, &options](std::int64_t task) {
                                           return playGameForReport(work, options.gameNumber(task));
                                       },
                                       [&run](const WorkerAnswer& answer) { return run.receive(answer); }});
    // Taken before finish, so handing on the last games and closing the report do not count.
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    progress.finish();
    return run.finish(how, seconds.count());
}
