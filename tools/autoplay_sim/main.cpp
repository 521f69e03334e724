// autoplay_sim: plays seeded games of the program in auto mode on the headless
// layer, on every core, and reports games, pieces, rows cleared, speed and
// advice latency; it can film one game as an animated GIF, play one shard of a
// run, and merge the shards' reports into the run's.
//
// Exit codes: 0 done; 1 something failed (a write, a worker, a game lost);
// 2 bad input, before any game is played; 130 stopped by Ctrl+C, with the
// summary of the games that finished. merge exits 1 when a file is unreadable
// or its shard does not belong, or a game is missing, and then reports nothing.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "merge.h"
#include "options.h"
#include "progress_bar.h"
#include "simulation.h"

namespace {

constexpr int interruptedExit = 128 + SIGINT;

bool isOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

// A command line that runs nothing: its fault in one line, or the usage when
// it asked for help.
int answerWithoutRunning(const std::string& error)
{
    if (!error.empty()) {
        std::fprintf(stderr, "autoplay_sim: %s\n", error.c_str());
        return 2;
    }
    return std::fputs(usageText, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

void sayWriteError(const std::string& error)
{
    if (!error.empty()) {
        std::fprintf(stderr, "autoplay_sim: cannot write the report to standard output: %s\n", error.c_str());
    }
}

int merge(int argc, char** argv)
{
    std::string error;
    const std::optional<MergeOptions> options = parseMergeOptions(argc, argv, error);
    if (!options) {
        return answerWithoutRunning(error);
    }
    ProgressBar progress(static_cast<std::int64_t>(options->files.size()), options->progress, "shards");
    const MergeEnd end = mergeShards(*options, STDOUT_FILENO, progress);
    for (const std::string& problem : end.problems) {
        std::fprintf(stderr, "autoplay_sim: %s\n", problem.c_str());
    }
    sayWriteError(end.writeError);
    return end.problems.empty() && end.writeError.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "merge") == 0) {
        return merge(argc - 2, argv + 2);
    }
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        return answerWithoutRunning(error);
    }
    if (!isOpen(STDOUT_FILENO)) {
        std::fprintf(stderr, "autoplay_sim: cannot write the report: standard output is closed\n");
        return 1;
    }
    // The pipes to the workers must not take the place of a closed standard
    // input or error, where a message meant for the user would reach a worker.
    for (const int fd : {STDIN_FILENO, STDERR_FILENO}) {
        if (!isOpen(fd)) {
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
    // A write to a closed pipe fails like any other, and is reported.
    signal(SIGPIPE, SIG_IGN);
    int movieFile = -1;
    if (!options->movie.empty()) {
        movieFile = open(options->movie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (movieFile < 0) {
            std::fprintf(stderr, "autoplay_sim: cannot write the movie to %s: %s\n", options->movie.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }

    ProgressBar progress(options->gameCount(), options->progress, "games");
    const RunEnd end = simulate(*options, STDOUT_FILENO, movieFile, progress);
    if (movieFile >= 0) {
        close(movieFile);
    }
    for (const std::string& problem : end.problems) {
        std::fprintf(stderr, "autoplay_sim: %s\n", problem.c_str());
    }
    sayWriteError(end.writeError);
    if (end.summary.interrupted) {
        return interruptedExit;
    }
    return end.writeError.empty() && end.problems.empty() ? 0 : 1;
}
