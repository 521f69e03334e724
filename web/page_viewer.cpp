/*
 * Plays one kept journal in passes, each on a restarted program with a new view and viewer. A pass
 * that ends with the viewer moving back leads to another; a stop, a takeover, leaving or a newly
 * opened journal ends the loop. On a takeover the viewer calls playOn() from within run(), and the
 * game goes on with its own recorder and host until run() returns.
 */
#include "web/page_viewer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/program_restart.h"
#include "host/replay_viewer.h"
#include "replay/recorder.h"
#include "web/page_calls.h"
#include "web/page_sink.h"
#include "web/replay_outcome.h"
#include "web/replay_view.h"
#include "web/viewer_commands.h"

namespace web {

namespace {

// The game taken over, from the idle call handed over to its end.
class TakenOverGame {
public:
    TakenOverGame(Host::Clock hostClock, OpenedJournal& openedJournal, const std::string& replayedName)
        : clock(hostClock), opened(openedJournal), name(replayedName)
    {
    }

    // The page turns to the game before the recorder writes its first lines.
    bool playOn(const replay::HandOver& handOver)
    {
        qx_page_taken_over(handOver.said.data(), static_cast<int>(handOver.said.size()));
        recorder.emplace(sink, pageHost, name, handOver);
        host.emplace(clock, opened);
        return true;
    }

    // Needs playOn() to have run, since the recorder does not exist before it.
    void finish(int exitCode)
    {
        recorder->finish(exitCode);
    }

private:
    Host::Clock clock;
    OpenedJournal& opened;
    std::string name;
    PageSink sink;
    std::optional<replay::Recorder> recorder;
    std::optional<Host> host;  // taken away first
};

}  // namespace

void watchOnPage(OpenedJournal& opened, const PageRuns& runs)
{
    // Taking the journal out empties the slot, so from here on waiting() means that another one
    // has been opened.
    const KeptJournal kept = opened.handOver();
    const ViewerCommands commands(kept.journal);
    std::vector<host::ViewerCommand> first;
    double speed = runs.replaySpeed;
    for (;;) {
        restartProgram();
        qx_page_replay_started();
        // Declared before the viewer, whose callback refers to it, so that it outlives the viewer.
        TakenOverGame taker(runs.clock, opened, kept.name);
        ReplayView view(opened, commands, std::move(first));
        host::ReplayViewer viewer(kept.journal, view, speed,
                                  [&taker](const replay::HandOver& handOver) { return taker.playOn(handOver); });
        const replay::Outcome outcome = viewer.run();
        // The next pass starts at the speed the player last chose: a replay left at 2 resumes at
        // 2, not at runs.replaySpeed.
        speed = viewer.where().speed;
        if (outcome.kind == replay::Outcome::Kind::takenOver) {
            taker.finish(outcome.facts.exitCode);
            runs.ended();
            // With another journal waiting, the page is not told that the program ended.
            if (!opened.waiting()) {
                qx_page_program_ended(outcome.facts.exitCode);
            }
            return;
        }
        runs.ended();
        if (opened.waiting()) {
            return;
        }
        if (outcome.kind == replay::Outcome::Kind::stopped) {
            tellReplayEnded(outcome);
            return;
        }
        tellReplayAtItsEnd(outcome);
        std::optional<std::vector<host::ViewerCommand>> again = view.stayAtItsEnd();
        if (!again.has_value()) {
            if (!opened.waiting()) {
                qx_page_viewer_left();
            }
            return;
        }
        // Refills the list that the view was given by move, so the next pass begins with the
        // commands that led back from the end.
        first = std::move(*again);
    }
}

}  // namespace web
