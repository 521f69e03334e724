// Reads a whole journal: the header, then every event, checking the order of
// events as a run makes them (calls only while a box is open, every box
// answered before the next idle call, nothing after the end). The last line,
// when it has no line feed, was cut off while it was written and is left out.
#pragma once

#include <string>
#include <string_view>

#include "replay/journal.h"

namespace replay {

struct JournalRead {
    Journal journal;
    std::string problem;  // "" when it read; else one line: "line N: why"
};

// A journal of another format is read no further than its header, which is
// what tells a person whose it is.
JournalRead readJournal(std::string_view text);

}  // namespace replay
