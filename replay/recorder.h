// Records a run as a journal, whatever host drives the layer: it watches the
// layer's control API (headless::observeRun) and the clock's reads
// (replay/journal_clock.h) from the moment it is made, and writes each event
// as a line as it comes. A host makes one before headless::runProgram() and
// calls finish with what the run returned; or, to record a game taken over
// from a replay, in the idle call the replay hands over (replay/take_over.h).
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "headless/control.h"
#include "replay/checkpoints.h"
#include "replay/journal.h"
#include "replay/journal_sink.h"
#include "replay/take_over.h"

namespace replay {

class Recorder : public headless::RunObserver {
public:
    // Writes the header now; host names what records: headless, desktop, page, simulator.
    Recorder(JournalSink& sink, const std::string& host);
    // Writes the header of a game taken over, which names the journal it came
    // from, and the replay's lines kept; then records on from inside the idle
    // call handed over.
    Recorder(JournalSink& sink, const std::string& host, const std::string& journalName, const HandOver& handOver);
    ~Recorder() override;  // the layer and the clock are no longer watched
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The journal's last line: the program returned exitCode.
    void finish(int exitCode);

    void idleStarted() override;
    void idleEnded() override;
    void boxOpened(const headless::MessageBoxRecord& box) override;
    void boxAnswered(const headless::MessageBoxRecord& box, int answer) override;
    void keyPressed(UINT virtualKey) override;
    void advanced(int ms) override;
    void caughtUp(std::int64_t time) override;
    void windowClosed(HWND window) override;
    void invalidated(HWND window, const RECT& area) override;

private:
    void writeHeader(const Header& header);
    void watch();
    std::time_t clockRead(std::time_t seconds);
    // A call counts inside an idle call or while a box is open; a call made
    // anywhere else gives the running program nothing, as there is none.
    void called(const Call& call);
    // Every line but the header's comes after the checkpoint due before it.
    void write(const Event& event);
    void checkpoint();

    JournalSink& sink;
    Checkpoints checkpoints;
    bool inIdle = false;
    int openBoxes = 0;
    Event idle;
    std::optional<std::time_t> seed;
};

}  // namespace replay
