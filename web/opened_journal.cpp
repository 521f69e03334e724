#include "web/opened_journal.h"

#include <string>
#include <utility>

#include "replay/journal_reader.h"
#include "replay/player.h"
#include "web/page_calls.h"
#include "web/replay_outcome.h"

namespace web {

bool OpenedJournal::take(int size)
{
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    qx_page_take_journal(bytes.data(), static_cast<int>(bytes.size()));
    replay::JournalRead read = replay::readJournal(bytes);
    if (!read.problem.empty()) {
        // The first line names the format; a file whose first line does not is no journal at all.
        const bool journalAtAll = read.journal.header.format != 0;
        tellJournalRefused(journalAtAll ? outcomeName(replay::Outcome::Kind::unreadable) : notJournal, read.problem);
        return false;
    }
    if (const std::string refused = replay::refusal(read.journal.header); !refused.empty()) {
        tellJournalRefused(outcomeName(replay::Outcome::Kind::refused), refused);
        return false;
    }
    journal = std::move(read.journal);
    return true;
}

void OpenedJournal::drop()
{
    journal.reset();
}

replay::Journal OpenedJournal::handOver()
{
    replay::Journal kept = std::move(*journal);
    journal.reset();
    return kept;
}

}  // namespace web
