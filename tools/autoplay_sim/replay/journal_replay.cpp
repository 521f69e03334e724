#include "tools/autoplay_sim/replay/journal_replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/control.h"
#include "replay/checkpoints.h"
#include "replay/journal_reader.h"
#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/replay/replay_report.h"
#include "tools/autoplay_sim/replay/window_film.h"
#include "tools/autoplay_sim/run/program_boxes.h"
#include "tools/autoplay_sim/run/progress_bar.h"

namespace {

// A replay holds its whole journal in memory: this many bytes are two million
// pieces of automatic play, and far more by hand.
constexpr std::size_t largestJournal = std::size_t{256} << 20;
constexpr std::size_t readChunk = std::size_t{64} << 10;

void say(const std::string& line)
{
    std::fprintf(stderr, "autoplay_sim: %s\n", line.c_str());
}

// The file's bytes, or nothing with why in error; "-" is standard input.
std::optional<std::string> readWhole(const std::string& path, std::string& error)
{
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    std::vector<char> chunk(readChunk);
    for (ssize_t got = 1; got != 0 && error.empty();) {
        got = read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno != EINTR) {
            error = "cannot read " + name + ": " + std::strerror(errno);
        }
        text.append(chunk.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (text.size() > largestJournal) {
            error = name + " is not a journal: it is longer than " + std::to_string(largestJournal >> 20) + " MiB";
        }
    }
    if (!standardInput) {
        close(fd);
    }
    return error.empty() ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

std::optional<std::int64_t> seedOf(const replay::Journal& journal)
{
    for (const replay::Event& event : journal.events) {
        if (event.kind == replay::Event::Kind::seed) {
            return event.seconds;
        }
    }
    return std::nullopt;
}

// What the replay looks at before each step the player makes: the boxes that
// tell how the game goes, how far through the journal it is, and, for the
// movie, the window, once the program has shown it.
class ReplayWatch {
public:
    ReplayWatch(ReplayReport& report, WindowFilm* film, ProgressBar& progress)
        : report(report), film(film), progress(progress)
    {
    }

    bool see(const replay::Step& step)
    {
        if (step.kind == replay::Step::Kind::boxOpened) {
            report.gameOvers += isGameOverBox(*step.box) ? 1 : 0;
            report.notices += isNoPlacementNotice(*step.box) ? 1 : 0;
        }
        progress.update(step.event.line);
        if (film != nullptr && headless::window(headless::mainWindow()).visible) {
            look();
        }
        return true;
    }

    // Once the replay has ended: the window as the program left it is the
    // movie's last frame, and the bar reaches the last line played.
    void end()
    {
        if (film != nullptr && filmed) {
            look();
        }
        progress.update(report.outcome.facts.lastLine);
        progress.finish();
    }

private:
    void look()
    {
        locks.look();
        film->look(locks.pieces());
        filmed = true;
    }

    ReplayReport& report;
    WindowFilm* film;
    ProgressBar& progress;
    replay::Checkpoints locks;
    bool filmed = false;
};

// Tells what the replay came to, and answers the exit status.
int answer(const Options& options, ReplayReport& report, int reportFd)
{
    const std::string& name = report.journal;
    int status = replay::exitStatus(report.outcome.kind);
    if (status == 2) {
        say(name + ": " + report.outcome.message);
        return status;
    }
    const std::string written = options.json ? replayJson(report) : replayText(report);
    if (!writeAll(reportFd, written.data(), written.size())) {
        say(std::string("cannot write the report to standard output: ") + std::strerror(errno));
        status = 1;
    }
    if (report.outcome.kind == replay::Outcome::Kind::diverged) {
        say(name + ": " + report.outcome.message);
    }
    if (!report.movie.error.empty()) {
        say("cannot write the movie to " + options.movie + ": " + report.movie.error);
        status = 1;
    }
    return status;
}

}  // namespace

int replayJournal(const Options& options, int reportFd)
{
    std::string error;
    const std::optional<std::string> text = readWhole(options.replay, error);
    if (!text) {
        say(error);
        return 2;
    }
    const std::string name = options.replay == "-" ? "standard input" : options.replay;
    const replay::JournalRead read = replay::readJournal(*text);
    if (std::string refused = read.problem.empty() ? replay::refusal(read.journal.header) : read.problem;
        !refused.empty()) {
        say(name + ": " + refused);
        return 2;
    }
    std::unique_ptr<WindowFilm> film;
    if (!options.movie.empty()) {
        const int fd = open(options.movie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            say("cannot write the movie to " + options.movie + ": " + std::strerror(errno));
            return 2;
        }
        film = std::make_unique<WindowFilm>(fd, options.moviePieces);
    }

    ReplayReport report{name, read.journal.header, seedOf(read.journal), {}, 0, 0, options.movie, {}, 0};
    ProgressBar progress(read.journal.lines, options.progress, "lines");
    ReplayWatch watch(report, film.get(), progress);
    const auto start = std::chrono::steady_clock::now();
    report.outcome = replay::replay(read.journal, [&watch](const replay::Step& step) { return watch.see(step); });
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    watch.end();
    if (film) {
        report.movie = film->finish();
    }
    return answer(options, report, reportFd);
}
