// A replay a viewer moves about in: the model every host's viewer shows, its
// inputs mapped to the commands below and its state shown as the host likes
// (in the window's title or a strip beside the game's picture, never in it).
//
// It plays the journal on the layer (replay/player.h), paced as the plain
// replay is (host/replay_clock.h: the speed, no gap waited long, said in
// passing), and takes the viewer's commands at every step, before any sleep,
// and while it waits:
//   - pause or resume; faster or slower, the speed doubled or halved within
//     slowestReplay and fastestReplay, the journal's time going on from where
//     it stands;
//   - on to the next checkpoint, back to the one before (or, standing just
//     after one, to the one before it), back to the start: each leaves the
//     replay paused there; or to any moment, a line or a time, playing on or
//     paused as it was;
//   - play from here: the game is taken over (replay/take_over.h) at the
//     step the replay stands at, or at the idle call after the box it stands
//     in, and the viewer's part ends;
//   - stop.
//
// A move ahead plays the journal on from where it stands, neither paced nor
// shown; a move back ends the program (its boxes answered, its window
// closed: the screen's main window is a new one afterwards), restarts it
// (host/program_restart.h) and replays from the start the same way, which
// the layer does thousands of times faster than real time. Either lands at
// the first step past the moment, where the program waits with every line
// before it played: the frame a replay of the journal cut at that line ends
// on, when the program waits there for its host's input. At a box the
// program has opened (a game over, straight after its checkpoint) it waits
// in the box, which is shown; a replay cut there answers the box and ends
// the program after it. While a move runs the viewer is looked at every
// seekLookMs of the wall clock, so a later command (the slider dragged on,
// a stop) takes its place.
//
// Where the replay stands (ViewerState) is shown at every step the viewer
// sees and after every command.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/replay_clock.h"
#include "host/replay_display.h"
#include "replay/journal_position.h"
#include "replay/player.h"

namespace host {

struct ViewerCommand {
    enum class Kind {
        pauseOrResume,
        faster,
        slower,
        nextCheckpoint,
        previousCheckpoint,
        start,
        goTo,  // moment
        playFromHere,
        stop,
    };
    Kind kind;
    replay::Position moment{};
};

// Where the replay stands.
struct ViewerState {
    bool paused = false;
    double speed = 1;
    int line = 0;            // the journal's line the replay stands at: every line before it played
    int lines = 0;           // the journal's, its header's among them
    std::int64_t time = 0;   // the layer's clock in ms: the frame's
    int checkpoint = 0;      // checkpoints met: "checkpoint N of M"
    int checkpoints = 0;     // the journal's
};

// What a host shows the viewer's replay on.
class ViewerScreen : public ReplayDisplay {
public:
    // Shows where the replay stands.
    virtual void showWhere(const ViewerState& state) = 0;
    // Waits up to timeoutMs (waitForCommand: until one comes; 0: a look,
    // without waiting) for the viewer's next command, handling what comes
    // meanwhile, as a window uncovered, which is drawn again. Nothing when the
    // time passed, or what came was no command.
    virtual std::optional<ViewerCommand> nextCommand(int timeoutMs) = 0;
};

inline constexpr int waitForCommand = -1;

class ReplayViewer {
public:
    static constexpr int seekLookMs = 50;

    // The journal and the screen outlive the viewer. playOn takes the game
    // over (replay::TakeOver::playOn); without it, play from here does nothing.
    ReplayViewer(const replay::Journal& journal, ViewerScreen& screen, double speed,
                 std::function<bool(const replay::HandOver&)> playOn = nullptr);
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Plays the journal until the program ends for good: at the journal's
    // end, where it stops or goes another way, where the viewer stops it, or
    // in the play of its taker. The program must not have run in this
    // process before, or must have been restarted.
    replay::Outcome run();
    ViewerState where() const;

private:
    // What a command does to the step the replay stands at.
    enum class Then { wait, goOn, stopHere, restart };

    struct Place {
        int line = 0;
        std::int64_t due = 0;
    };

    bool onStep(const replay::Step& step);
    bool makeStep(const replay::Step& step);
    std::optional<bool> move(const replay::Step& step);
    void land();
    bool waitForStep();
    Then handle(const ViewerCommand& command);
    Then moveTo(const replay::Position& moment, bool pause);
    Then previousCheckpoint();
    // The checkpoints met at the step the replay stands at.
    int checkpointsMet() const;
    void showBoxes();
    void closeShownBoxes();
    void tell();

    const replay::Journal& journal;
    ViewerScreen& screen;
    ReplayClock clock;
    replay::TakeOver takeOver;
    std::vector<int> checkpointLines;  // the journal's, in order
    Place here;                        // the step the replay stands at
    Place before;                      // the one before it; line 0 at the start
    std::optional<replay::Position> target;  // a move under way
    bool pauseOnLanding = false;
    bool restartWanted = false;
    bool takingOver = false;
    std::int64_t lastLook = 0;
    std::vector<const headless::MessageBoxRecord*> programBoxes;  // open in the program, innermost last
    std::vector<const headless::MessageBoxRecord*> shownBoxes;    // shown on the screen
};

}  // namespace host
