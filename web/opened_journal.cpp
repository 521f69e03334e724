/*
 * Copies a journal out of the page, checks it and keeps it for a replay. take() fills the one slot
 * only after both the parse and the header check pass, so a refused journal leaves an earlier one
 * waiting. handOver() and drop() empty the slot.
 */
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
    // Given no room, the page answers just the name's length; the second call fills a string of
    // that size.
    std::string name(static_cast<std::size_t>(qx_page_take_journal_name(nullptr, 0)), '\0');
    qx_page_take_journal_name(name.data(), static_cast<int>(name.size()));
    kept = KeptJournal{std::move(read.journal), std::move(name)};
    return true;
}

void OpenedJournal::drop()
{
    kept.reset();
}

KeptJournal OpenedJournal::handOver()
{
    KeptJournal handed = std::move(*kept);
    // A moved-from optional still holds a value, so without this waiting() would stay true.
    kept.reset();
    return handed;
}

}  // namespace web
