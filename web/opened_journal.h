// A journal the player opened on the page (PageEvent::replayOpened), taken
// into the program and read at once, whatever the program is doing: one that
// this build cannot play is refused on the page in one line and changes
// nothing else; one it can is kept until it is played, the last one opened
// taking the place of one kept before it.
#pragma once

#include <optional>
#include <string>

#include "replay/journal.h"

namespace web {

struct KeptJournal {
    replay::Journal journal;
    std::string name;  // as the page names it: its file's, or "link"
};

class OpenedJournal {
public:
    // Copies the journal of `size` bytes from the page; whether it can be played.
    bool take(int size);
    bool waiting() const { return kept.has_value(); }
    // The journal kept, which is no longer: waiting() must be true.
    KeptJournal handOver();
    // The player would rather not play the journal kept.
    void drop();

private:
    std::optional<KeptJournal> kept;
};

}  // namespace web
