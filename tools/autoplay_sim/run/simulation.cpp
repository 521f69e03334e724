#include "tools/autoplay_sim/run/simulation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/run/game_report.h"
#include "tools/autoplay_sim/run/game_seeds.h"
#include "tools/autoplay_sim/run/game_work.h"
#include "tools/autoplay_sim/run/machine.h"
#include "tools/autoplay_sim/run/stop_signals.h"
#include "tools/autoplay_sim/run/worker_pool.h"

namespace {

// Takes the games as the workers finish them and hands them on in the order of
// their numbers, so the report is the same however the games were shared out;
// a resumed run's finished games take their places among them. The run's games
// are counted by index, from 0 to options.gameCount() - 1.
class Run {
public:
    Run(const Options& options, const RunFiles& files, ProgressBar& progress)
        : options(options), files(files), progress(progress)
    {
    }

    bool write(const std::string& text)
    {
        if (end.writeError.empty() && !writeAll(files.report, text.data(), text.size())) {
            end.writeError = std::strerror(errno);
        }
        return end.writeError.empty();
    }

    // The index of the game the task plays.
    std::int64_t indexOf(std::int64_t task) const
    {
        return files.resumed ? files.resumed->toPlay(task) : task;
    }

    std::int64_t tasks() const
    {
        return files.resumed ? files.resumed->gamesToPlay() : options.gameCount();
    }

    // False when the run must stop.
    bool receive(const WorkerAnswer& answer)
    {
        if (!answer.task) {
            end.problems.push_back(answer.text);
            return true;
        }
        const std::int64_t index = indexOf(*answer.task);
        const std::int64_t game = options.gameNumber(index);
        GameOutcome outcome{game, gameSeed(options.seed, game), std::nullopt, answer.text, 0, 0};
        const std::optional<GameReport> report =
            answer.answered ? decodeReport(answer.text) : std::optional<GameReport>();
        if (report) {
            outcome.result = report->result;
            outcome.advices = sampleCount(report->adviseSteps);
            outcome.seconds = report->seconds;
            end.summary.adviseLatency.addSteps(report->adviseSteps);
            end.summary.adviseCpuLatency.addSteps(report->adviseCpuSteps);
            takeMovie(report->movie);
            if (!report->journalError.empty()) {
                end.problems.push_back(report->journalError);
            }
        } else {
            outcome.lostBecause = answer.answered ? "the worker's report could not be read" : answer.text;
            end.problems.push_back(outcome.lostBecause + " while playing game " + std::to_string(game) + " (seed " +
                                   std::to_string(outcome.seed) + "); the game is left out of the report");
        }
        progress.update(++known);
        waiting.emplace(index, std::move(outcome));
        return handOnInOrder(false);
    }

    // Once no more games will come: those that finished after a game that never
    // did are handed on too, still in order.
    RunEnd finish(PoolEnd how, double seconds)
    {
        handOnInOrder(true);
        Summary& summary = end.summary;
        summary.interrupted = how == PoolEnd::interrupted;
        end.stoppedBy = summary.interrupted ? StopSignals::first() : 0;
        summary.gamesNotPlayed =
            options.gameCount() - summary.games - summary.lostGames - summary.interruptedGames;
        summary.seconds = seconds;
        summary.host = machineName();
        if (!options.movie.empty() && !summary.movie) {
            end.problems.push_back("the movie " + options.movie + " is incomplete: its game did not finish");
        }
        if (end.writeError.empty() && records()) {
            write(options.json ? jsonClose(options, summary) : formatText(options, summary));
        }
        if (files.perGame && !files.perGame->finish()) {
            records();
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

    // The resumed run's next finished game, read ahead.
    const std::optional<GameOutcome>& resumedGame()
    {
        if (files.resumed && !resumedRead) {
            std::string error;
            resumed = files.resumed->nextFinished(error);
            resumedRead = true;
            if (!error.empty()) {
                end.problems.push_back(error);
            }
        }
        return resumed;
    }

    // The index of the next game that can be handed on: the next in order, or,
    // skipping gaps, the first that is there; empty when none can.
    std::optional<std::int64_t> nextReady(bool skippingGaps)
    {
        const std::optional<GameOutcome>& fromFile = resumedGame();
        std::optional<std::int64_t> ready;
        if (fromFile) {
            ready = (fromFile->game - options.firstGame()) / (options.shard ? options.shard->count : 1);
        }
        if (!waiting.empty() && (!ready || waiting.begin()->first < *ready)) {
            ready = waiting.begin()->first;
        }
        return ready && (skippingGaps || *ready == nextIndex) ? ready : std::nullopt;
    }

public:
    // Hands on the games that can be, in order; false when the run must stop.
    bool handOnInOrder(bool skippingGaps)
    {
        while (end.writeError.empty() && records()) {
            const std::optional<std::int64_t> index = nextReady(skippingGaps);
            if (!index) {
                break;
            }
            GameOutcome outcome;
            if (const auto found = waiting.find(*index); found != waiting.end()) {
                outcome = std::move(found->second);
                waiting.erase(found);
            } else {
                outcome = *resumed;
                resumedRead = false;
            }
            handOn(outcome);
            nextIndex = *index + 1;
        }
        return end.writeError.empty() && records();
    }

private:
    void handOn(const GameOutcome& outcome)
    {
        end.summary.add(outcome);
        if (options.json) {
            write(jsonGame(outcome, handedOn == 0));
        }
        if (files.perGame) {
            files.perGame->add(outcome);
        }
        ++handedOn;
    }

    // False once the per-game records could not be written, which stops the run.
    bool records()
    {
        if (files.perGame && !files.perGame->error().empty() && !recordsFailed) {
            recordsFailed = true;
            end.problems.push_back(files.perGame->error());
        }
        return !recordsFailed;
    }

    const Options& options;
    const RunFiles& files;
    ProgressBar& progress;
    RunEnd end;
    std::map<std::int64_t, GameOutcome> waiting;  // by index
    std::optional<GameOutcome> resumed;
    bool resumedRead = false;
    std::int64_t nextIndex = 0;
    std::int64_t handedOn = 0;
    std::int64_t known = 0;
    bool recordsFailed = false;
};

}  // namespace

RunEnd simulate(const Options& options, const RunFiles& files, ProgressBar& progress)
{
    Run run(options, files, progress);
    // A resumed run's games before the first it plays are written at once.
    if ((options.json && !run.write(jsonOpening(options))) || !run.handOnInOrder(false)) {
        return run.result();
    }
    const GameWork work{options.seed, options.maxPieces, options.movie.empty() ? -1 : options.firstGame(), files.movie,
                        options.moviePieces, stopRequested, files.journal};
    run.result().summary.workers = std::min<std::int64_t>(options.jobs, run.tasks());
    const auto start = std::chrono::steady_clock::now();
    const PoolEnd how = runWorkerPool({options.jobs, 0, run.tasks(),
                                       [&work, &options, &run](std::int64_t task) {
                                           return playGameForReport(work, options.gameNumber(run.indexOf(task)));
                                       },
                                       [&run](const WorkerAnswer& answer) { return run.receive(answer); }});
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    progress.finish();
    return run.finish(how, seconds.count());
}
