// The text of a journal's lines, written and read in this one place: each
// event is one line, and the header four, or five for a game taken over
// (journal.h, docs/replays.md).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/journal.h"

namespace replay {

std::vector<std::string> headerLines(const Header& header);
std::string eventLine(const Event& event);  // without its line feed

// The header's lines, the first of a journal, one at a time: index 0 to 3,
// and 4 in format 2. Each answers "" when it reads, or why it does not.
std::string readHeaderLine(int index, std::string_view line, Header& header);
std::string readEventLine(std::string_view line, Event& event);

// Bytes as a journal's quoted text keeps them: printable ASCII as itself,
// backslash, quote and line feed escaped, every other byte as \xHH. Also how
// a message shows what it quotes, so that it stays one line.
std::string escaped(std::string_view bytes);

}  // namespace replay
