// autoplay_sim: plays seeded games of the program in auto mode on the headless
// layer, on every core, and reports games, pieces, rows cleared, how long the
// games last, speed and advice latency; it can film one game as an animated
// GIF, record one as a replay journal, replay a journal, play one shard of a
// run, take up a killed run, merge the shards' reports into the run's, and
// compare two runs.
//
// Every command exits as replay/exit_status.h says: refused for a command line
// or an input refused before any game is played, which then reports nothing;
// failed when the work ran and something failed (a write, a worker, a game
// lost, a game of merge --verify that plays differently); interrupted by
// Ctrl+C, SIGTERM or SIGHUP (130, 143, 129), with the report of the games that
// finished and of those cut short. --replay exits as replay::exitStatus says
// (replay/journal_replay.h).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "replay/exit_status.h"
#include "replay/journal_sink.h"
#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/replay/journal_replay.h"
#include "tools/autoplay_sim/report/build_identity.h"
#include "tools/autoplay_sim/report/per_game_csv.h"
#include "tools/autoplay_sim/report/run_comparison.h"
#include "tools/autoplay_sim/run/progress_bar.h"
#include "tools/autoplay_sim/run/simulation.h"
#include "tools/autoplay_sim/run/stop_signals.h"
#include "tools/autoplay_sim/shards/merge.h"

namespace {

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

bool say(const std::string& text)
{
    return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

// A command line that runs nothing: its fault in one line, or the usage or the
// version when it asked for them.
int answerWithoutRunning(const NoRun& instead)
{
    if (!instead.error.empty()) {
        std::fprintf(stderr, "autoplay_sim: %s\n", instead.error.c_str());
        return replay::exitRefused;
    }
    return say(instead.version ? "autoplay_sim " + std::string(programBuild) + "\n" : usageText) ? replay::exitDone
                                                                                                  : replay::exitFailed;
}

// A report that has nowhere to go is refused before the work; and a file
// opened later would take the place of a closed standard output.
std::optional<NoRun> reportHasNowhereToGo()
{
    if (isOpen(STDOUT_FILENO)) {
        return std::nullopt;
    }
    return NoRun{"cannot write the report: standard output is closed", false};
}

void sayWriteError(const std::string& error)
{
    if (!error.empty()) {
        std::fprintf(stderr, "autoplay_sim: cannot write the report to standard output: %s\n", error.c_str());
    }
}

void sayProblems(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "autoplay_sim: %s\n", problem.c_str());
    }
}

// A write to a closed pipe fails like any other, and is reported.
void reportBrokenPipes()
{
    signal(SIGPIPE, SIG_IGN);
}

// A merge holds every file open until it has written the games.
void allowEveryFileOpen()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

int merge(int argc, char** argv)
{
    NoRun instead;
    const std::optional<MergeOptions> options = parseMergeOptions(argc, argv, instead);
    if (!options) {
        return answerWithoutRunning(instead);
    }
    if (const std::optional<NoRun> nowhere = reportHasNowhereToGo()) {
        return answerWithoutRunning(*nowhere);
    }
    reportBrokenPipes();
    allowEveryFileOpen();
    ProgressBar progress(static_cast<std::int64_t>(options->files.size()), options->progress, "shards");
    const MergeEnd end = mergeShards(*options, STDOUT_FILENO, progress);
    sayProblems(end.notes);
    sayProblems(end.problems);
    sayWriteError(end.writeError);
    return end.status;
}

int compare(int argc, char** argv)
{
    NoRun instead;
    const std::optional<CompareOptions> options = parseCompareOptions(argc, argv, instead);
    if (!options) {
        return answerWithoutRunning(instead);
    }
    if (const std::optional<NoRun> nowhere = reportHasNowhereToGo()) {
        return answerWithoutRunning(*nowhere);
    }
    reportBrokenPipes();
    std::string error;
    const std::optional<std::string> comparison = compareRuns(*options, error);
    if (!comparison) {
        std::fprintf(stderr, "autoplay_sim: %s\n", error.c_str());
        return replay::exitRefused;
    }
    if (!say(*comparison)) {
        sayWriteError(std::strerror(errno));
        return replay::exitFailed;
    }
    return replay::exitDone;
}

// "" when the file to resume from is not the one the report goes to, which
// the shell would have emptied already, or would grow as it is read.
std::string resumeWritesItself(const std::string& resume)
{
    struct stat input {};
    struct stat output {};
    if (resume != "-" && stat(resume.c_str(), &input) == 0 && fstat(STDOUT_FILENO, &output) == 0 &&
        input.st_dev == output.st_dev && input.st_ino == output.st_ino) {
        return "--resume " + resume + " is also the standard output: write the resumed run to another file";
    }
    return "";
}

int run(int argc, char** argv)
{
    NoRun instead;
    const std::optional<Options> options = parseOptions(argc, argv, instead);
    if (!options) {
        return answerWithoutRunning(instead);
    }
    if (const std::optional<NoRun> nowhere = reportHasNowhereToGo()) {
        return answerWithoutRunning(*nowhere);
    }
    // From here on a stopping signal ends a run with its report whole, marked
    // interrupted, however early it comes; a replay stops as it always did.
    std::optional<StopSignals> stopping;
    if (options->replay.empty()) {
        stopping.emplace();
    }
    std::unique_ptr<ResumedRun> resumed;
    if (!options->resume.empty()) {
        std::string error = resumeWritesItself(options->resume);
        if (error.empty()) {
            resumed = std::make_unique<ResumedRun>(*options, error);
        }
        if (!error.empty()) {
            return answerWithoutRunning(NoRun{error, false});
        }
    }
    // The pipes to the workers must not take the place of a closed standard
    // input or error, where a message meant for the user would reach a worker.
    for (const int fd : {STDIN_FILENO, STDERR_FILENO}) {
        if (!isOpen(fd) && open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd) {
            std::fprintf(stderr, "autoplay_sim: cannot open /dev/null in place of the closed standard %s: %s\n",
                         fd == STDIN_FILENO ? "input" : "error", std::strerror(errno));
            return replay::exitFailed;
        }
    }
    reportBrokenPipes();
    if (!options->replay.empty()) {
        return replayJournal(*options, STDOUT_FILENO);
    }
    RunFiles files{STDOUT_FILENO, -1, nullptr, nullptr, resumed.get()};
    if (!options->movie.empty()) {
        files.movie = open(options->movie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (files.movie < 0) {
            return answerWithoutRunning(
                NoRun{"cannot write the movie to " + options->movie + ": " + std::strerror(errno), false});
        }
    }
    // Made here, so that a journal that cannot be written is refused before
    // the game; the worker that plays the game writes it.
    std::unique_ptr<replay::FileSink> journal;
    if (!options->record.empty()) {
        journal = std::make_unique<replay::FileSink>(options->record);
        if (!journal->error().empty()) {
            return answerWithoutRunning(NoRun{journal->error(), false});
        }
        files.journal = journal.get();
    }
    std::unique_ptr<PerGameCsv> perGame;
    if (!options->perGame.empty()) {
        std::string error;
        perGame = std::make_unique<PerGameCsv>(options->perGame, *options, PerGameCsv::Writes::eachRow, error);
        if (!error.empty()) {
            return answerWithoutRunning(NoRun{error, false});
        }
        files.perGame = perGame.get();
    }

    ProgressBar progress(resumed ? resumed->gamesToPlay() : options->gameCount(), options->progress, "games");
    RunEnd end = simulate(*options, files, progress);
    // The worker wrote the movie through its own copy; a write the file
    // system put off can still fail here.
    if (files.movie >= 0 && close(files.movie) != 0) {
        end.problems.push_back("cannot write the movie to " + options->movie + ": " + std::strerror(errno));
    }
    sayProblems(end.problems);
    sayWriteError(end.writeError);
    if (end.summary.interrupted) {
        return StopSignals::exitStatus(end.stoppedBy);
    }
    return end.writeError.empty() && end.problems.empty() ? replay::exitDone : replay::exitFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "merge") == 0) {
        return merge(argc - 2, argv + 2);
    }
    if (argc > 1 && std::strcmp(argv[1], "compare") == 0) {
        return compare(argc - 2, argv + 2);
    }
    return run(argc, argv);
}
