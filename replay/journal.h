// A replay journal as read: its header and its events, one a line. What each
// line means is in the manual's chapter on replays (docs/replays.md);
// journal_text.h writes and reads the lines, journal_reader.h a whole journal.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace replay {

inline constexpr char formatName[] = "qxstakko-journal";
// A journal is written in the lowest format that holds it, so that a build
// that reads only the first still plays every game played from its start: 1
// for those, 2 for a game taken over from a replay, whose header has a fifth
// line naming the journal and the line it was taken over at. A build that
// knows only format 1 refuses such a journal by its format, in its one line.
inline constexpr int firstFormat = 1;
inline constexpr int takenOverFormat = 2;

// The formats this build reads and plays.
constexpr bool knownFormat(int format)
{
    return format == firstFormat || format == takenOverFormat;
}

// Where a game taken over from a replay came from (replay/take_over.h).
struct Origin {
    std::string journal;  // the replayed journal's name: its file's, without the directories
    int line = 0;         // its line the new play took the place of: the lines before it are kept
};

struct Header {
    int format = 0;
    std::string version;  // the program's
    std::string build;    // replay::gameBuild of the recording program
    std::string commit;   // for information
    std::string host;     // what recorded it: headless, desktop, page, simulator
    std::optional<Origin> takenOver;  // format 2 only
};

// A moment a catch-up sets the clock to: the next timer's due time, or the
// clock itself when no timer runs, and the milliseconds from there.
struct Moment {
    bool fromDue = true;
    std::int64_t offset = 0;
};

// A call of the layer's control API that gives the program something.
struct Call {
    enum class Kind { key, advance, catchUp, close, invalidate };
    Kind kind = Kind::key;
    UINT key = 0;       // key
    int ms = 0;         // advance
    Moment moment;      // catchUp
    bool mainWindow = true;  // close, invalidate: the main window, or a window that is not there
    RECT area{};        // invalidate
};

struct Event {
    enum class Kind {
        seed,    // the first read of the clock: seconds
        clock,   // a later read: seconds after the seed
        check,   // a checkpoint: digest of the well and the pieces
        idle,    // the program waited and the host made calls
        call,    // a call made while a box is open
        box,     // a box opened
        answer,  // the box's handler answered
        end,     // the program returned: exitCode
    };
    Kind kind = Kind::end;
    int line = 0;  // its line number in the journal, from 1
    std::int64_t seconds = 0;    // seed, clock
    std::uint32_t digest = 0;    // check
    std::vector<Call> calls;     // idle: one or more; call: exactly one
    bool ownedByMain = false;    // box
    std::string caption;         // box, the bytes the program passed (GBK)
    std::string text;            // box
    std::int64_t at = 0;         // box, answer: the clock in ms
    int answer = 0;              // answer
    int exitCode = 0;            // end
};

struct Journal {
    Header header;
    std::vector<Event> events;
    bool ended = false;   // its last event is the end: it was not cut short
    int lines = 0;        // the lines read, the header's included
};

}  // namespace replay
