// Plays a journal: the program runs on the layer from WinMain to its exit
// with the journal's events in place of a user's, on the journal's clock
// (replay/journal_clock.h), as fast as it can unless a host paces it. Every
// call is made in the context it was recorded in (the same idle call, the same
// open box) and in the same order, and everything the program does that the
// journal holds (its reads of the clock, its boxes, its checkpoints, its end)
// is checked as it comes: the first difference stops the replay there. A
// line no run could make (a box opened or answered at another time than the
// clock's there, an answer with a button the box does not have) stops it as
// a line that does not read.
//
// A stopped replay still brings the program to its end: each box it opens is
// answered at once and the window is closed at its next wait. Nothing a
// journal holds makes the layer end the process or wait for ever. A replay
// taken over (replay/take_over.h) hands the program to what plays on, which
// brings it to its end.
//
// The program must not have run in this process before, or must have been
// restarted (host/program_restart.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "headless/control.h"
#include "replay/exit_status.h"
#include "replay/journal.h"
#include "replay/take_over.h"

namespace replay {

struct Facts {
    std::int64_t pieces = 0;   // locked, as replay::Checkpoints counts them
    int rows = 0;              // cleared by locks
    int checkpoints = 0;       // met
    int lastCheckpointLine = 0;  // the line of the last one met, 0 for none
    int lastLine = 0;          // the last line of the journal played
    std::int64_t time = 0;     // the layer's clock in ms where the replay ended, or was taken over
    int exitCode = 0;          // the program's
};

struct Outcome {
    enum class Kind {
        replayed,    // to its end, every checkpoint met
        cutShort,    // to its last line, where it was cut short
        stopped,     // the host stopped it
        diverged,    // the game went another way
        refused,     // another format or another build
        unreadable,  // a line that does not read, or that no program could have made
        takenOver,   // handed to what played on, at the line the message names
    };
    Kind kind = Kind::replayed;
    std::string message;  // one line for a person
    Facts facts;
};

// The exit status of a program that replays (replay/exit_status.h): done for
// a replay that did its work (a replay taken over among them: the play that
// went on has a status of its own), failed for one that went another way,
// refused for a journal it cannot play.
int exitStatus(Outcome::Kind kind);

// What a host that shows the replay is told before each thing the player
// does, at the layer's time `due` in ms at which the recorded host did it: it
// shows what the program drew, waits until then at its own pace, and answers
// whether to go on.
struct Step {
    enum class Kind {
        idle,       // the calls of an idle call, made at once when the host answers
        boxOpened,  // the program has opened `box`; its calls follow
        call,       // a call made while a box is open
        answer,     // the box is answered: it closes when the host answers
    };
    Kind kind;
    std::int64_t due;
    const Event& event;                     // the journal's line
    const headless::MessageBoxRecord* box;  // boxOpened and answer; else null
};
using Pacer = std::function<bool(const Step&)>;

// "" when this build plays the journal; else one line that names the
// journal's format and build and this program's.
std::string refusal(const Header& header);

// Plays a journal that has been read (replay/journal_reader.h); taken over
// where takeOver asks for it, when given.
Outcome replay(const Journal& journal, const Pacer& pacer = nullptr, TakeOver* takeOver = nullptr);
// Reads the text, then plays it.
Outcome replayText(std::string_view text, const Pacer& pacer = nullptr);

}  // namespace replay
