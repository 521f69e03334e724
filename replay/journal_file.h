// A journal's file read whole, for a tool or a host that replays one from a
// path. A journal read takes some twenty times its size in memory, and one
// of ten hours of automatic play at 0 ms comes to the size read at most: a
// file larger (a device that never ends, say) is refused rather than read.
#pragma once

#include <cstddef>
#include <string>

namespace replay {

inline constexpr std::size_t largestJournalBytes = std::size_t{64} << 20;

struct JournalFile {
    std::string text;
    std::string problem;  // "" when it was read; else one line naming the file and why
};

JournalFile readJournalFile(const std::string& path);

}  // namespace replay
