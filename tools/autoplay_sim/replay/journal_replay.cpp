/*
 * Plays a journal back at full speed and reports how it went. replayJournal reads the journal and
 * hands over to takeOverJournal when options.from is set; otherwise it opens the movie, if one is
 * wanted, and runs the replay with a ReplayWatch that sees its steps. The watch counts boxes into
 * the report it shares with replayJournal, moves the progress bar and films the window. answer
 * then writes the report, puts complaints on standard error and settles the exit status.
 */
#include "tools/autoplay_sim/replay/journal_replay.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "headless/control.h"
#include "replay/checkpoints.h"
#include "replay/journal_file.h"
#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/replay/journal_take_over.h"
#include "tools/autoplay_sim/replay/replay_report.h"
#include "tools/autoplay_sim/replay/window_film.h"
#include "tools/autoplay_sim/run/program_boxes.h"
#include "tools/autoplay_sim/run/progress_bar.h"

namespace {

void say(const std::string& line)
{
    std::fprintf(stderr, "autoplay_sim: %s\n", line.c_str());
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
        // step.box is read only for a step of this kind. The counts go straight into the caller's
        // report.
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
        // If the window was never visible at a step, nothing was filmed and no last frame is
        // taken.
        if (film != nullptr && filmed) {
            look();
        }
        progress.update(report.outcome.facts.lastLine);
        progress.finish();
    }

private:
    void look()
    {
        // The locks are brought up to date first, so that the film gets the piece count belonging
        // to the screen it looks at.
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
    // A refused journal has no game to report, so its message on standard error is all there is.
    if (status == replay::exitRefused) {
        say(name + ": " + report.outcome.message);
        return status;
    }
    const std::string written = options.json ? replayJson(report) : replayText(report);
    // A report or movie that cannot be written overrides the replay's own status: a diverged
    // replay whose report fails ends with exitFailed.
    if (!writeAll(reportFd, written.data(), written.size())) {
        say(std::string("cannot write the report to standard output: ") + std::strerror(errno));
        status = replay::exitFailed;
    }
    if (report.outcome.kind == replay::Outcome::Kind::diverged) {
        say(name + ": " + report.outcome.message);
    }
    if (!report.movie.error.empty()) {
        say("cannot write the movie to " + options.movie + ": " + report.movie.error);
        status = replay::exitFailed;
    }
    return status;
}

}  // namespace

int replayJournal(const Options& options, int reportFd)
{
    const replay::JournalFile read = replay::readJournalFile(options.replay);
    if (!read.problem.empty()) {
        say(read.problem);
        return replay::exitRefused;
    }
    // Decided before the movie is opened, so on this path the file named by options.movie is
    // neither created nor emptied.
    if (options.from) {
        return takeOverJournal(options, read, reportFd);
    }
    std::unique_ptr<WindowFilm> film;
    if (!options.movie.empty()) {
        // Opened before the replay starts, so that a path that cannot be opened is refused before
        // any of the journal is played.
        const int fd = open(options.movie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            say("cannot write the movie to " + options.movie + ": " + std::strerror(errno));
            return replay::exitRefused;
        }
        film = std::make_unique<WindowFilm>(fd, options.moviePieces);
    }

    // The watch holds a reference to this report and counts into it during the replay, so the
    // report has to be declared first and outlive it.
    ReplayReport report{read.name, read.journal.header, journalSeed(read.journal), {}, 0, 0, options.movie, {}, 0,
                        std::nullopt};
    ProgressBar progress(read.journal.lines, options.progress, "lines");
    ReplayWatch watch(report, film.get(), progress);
    const auto start = std::chrono::steady_clock::now();
    // The outcome must be stored before watch.end(), which reads the last line played from it. The
    // time measured includes the filming done at the steps, but not reading the journal or
    // finishing the movie.
    report.outcome = replay::replay(read.journal, [&watch](const replay::Step& step) { return watch.see(step); });
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    watch.end();
    // Comes after watch.end(), which may still add the last frame.
    if (film) {
        report.movie = film->finish();
    }
    return answer(options, report, reportFd);
}
