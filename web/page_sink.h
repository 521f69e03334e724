// The journal of the game played on the page, handed to the page's script a
// line at a time as the recorder writes it: the page keeps it in memory, and
// lets the player save it, during the game or after its end.
#pragma once

#include "replay/journal_sink.h"

namespace web {

// What the page's journals name as the host that recorded them.
inline constexpr char pageHost[] = "page";

class PageSink : public replay::JournalSink {
public:
    void write(const std::string& line) override;
};

}  // namespace web
