#include "web/run_program.h"

#include "host/program_restart.h"
#include "host/replay_pacer.h"
#include "replay/recorder.h"
#include "web/page_sink.h"
#include "web/replay_outcome.h"
#include "web/replay_view.h"

namespace web {

namespace {

constexpr char recordingHost[] = "page";

int playRecorded(Host::Clock clock, OpenedJournal& opened)
{
    const Host host(clock, opened);
    PageSink sink;
    replay::Recorder recorder(sink, recordingHost);
    const int exitCode = headless::runProgram();
    recorder.finish(exitCode);
    return exitCode;
}

// Between runs only a journal opened counts.
void waitForJournal(OpenedJournal& opened)
{
    while (!opened.waiting()) {
        PageEvent event{};
        if (qx_page_take_event(&event) == 0) {
            qx_page_wait(host::waitForEvent);
        } else if (event.kind == PageEvent::replayOpened) {
            opened.take(event.number);
        }
    }
}

replay::Outcome replayOnPage(OpenedJournal& opened, double speed)
{
    const replay::Journal journal = opened.handOver();
    restartProgram();
    qx_page_replay_started();
    ReplayView view(opened);
    host::ReplayPacer pacer(view, speed);
    return replay::replay(journal, [&pacer](const replay::Step& step) { return pacer(step); });
}

}  // namespace

// A run that a journal opened has ended says nothing of its end: the replay follows.
void runOnPage(const PageRuns& runs)
{
    OpenedJournal opened;
    const int exitCode = playRecorded(runs.clock, opened);
    runs.ended();
    if (!opened.waiting()) {
        qx_page_program_ended(exitCode);
    }
    for (;;) {
        waitForJournal(opened);
        const replay::Outcome outcome = replayOnPage(opened, runs.replaySpeed);
        runs.ended();
        if (!opened.waiting()) {
            tellReplayEnded(outcome);
        }
    }
}

}  // namespace web
