#include "web/run_program.h"

#include "replay/recorder.h"
#include "web/page_sink.h"
#include "web/page_viewer.h"

namespace web {

namespace {

int playRecorded(Host::Clock clock, OpenedJournal& opened)
{
    const Host host(clock, opened);
    PageSink sink;
    replay::Recorder recorder(sink, pageHost);
    const int exitCode = headless::runProgram();
    recorder.finish(exitCode);
    return exitCode;
}

// Between runs only a journal opened counts.
void waitForJournal(OpenedJournal& opened)
{
    // The page is waited on only when no event is queued, so events already there are handled
    // first.
    while (!opened.waiting()) {
        PageEvent event{};
        if (qx_page_take_event(&event) == 0) {
            qx_page_wait(host::waitForEvent);
        } else if (event.kind == PageEvent::replayOpened) {
            opened.take(event.number);
        }
    }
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
        watchOnPage(opened, runs);
    }
}

}  // namespace web
