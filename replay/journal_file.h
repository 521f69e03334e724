// A journal read from its file, from standard input for "-", or from a link
// (replay/journal_link.h), and checked for this build before anything plays
// it: how every program that replays a journal named on its command line
// reads it. A journal read takes some twenty
// times its size in memory, and one of ten hours of automatic play at 0 ms
// comes to the size read at most: anything larger (a device or a pipe that
// never ends, say) is refused once that many bytes have come, not read whole.
#pragma once

#include <cstddef>
#include <string>

#include "replay/journal.h"

namespace replay {

inline constexpr std::size_t largestJournalBytes = 64 * 1024 * 1024;

struct JournalFile {
    std::string name;     // what messages call it: the path, "standard input" for "-", or "the link"
    // What the header of a game taken over from it calls it: the file's name
    // without its directories, "standard input" or "link".
    std::string origin;
    Journal journal;      // what it holds, when problem is ""
    // "" when this build plays it; else one line that names the file and why
    // not: it cannot be opened or read (the system's reason), it is larger than
    // largestJournalBytes, a line does not read, or it is another format's or
    // another build's; or of a link, that it is too long, damaged or holds no
    // journal.
    std::string problem;
};

JournalFile readJournalFile(const std::string& path);

}  // namespace replay
