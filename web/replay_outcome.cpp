/*
 * Sends the page a replay's outcome as a name and a message. The message goes as a pointer with
 * its byte length, the name as a plain C string. Two of the calls take the name from outcomeName;
 * tellJournalRefused has it from its caller, as notJournal is no outcome kind.
 */
#include "web/replay_outcome.h"

#include "web/page_calls.h"

namespace web {

const char* outcomeName(replay::Outcome::Kind kind)
{
    switch (kind) {
    case replay::Outcome::Kind::replayed:
        return "replayed";
    case replay::Outcome::Kind::cutShort:
        return "cutShort";
    case replay::Outcome::Kind::stopped:
        return "stopped";
    case replay::Outcome::Kind::diverged:
        return "diverged";
    case replay::Outcome::Kind::refused:
        return "refused";
    case replay::Outcome::Kind::unreadable:
        return "unreadable";
    case replay::Outcome::Kind::takenOver:
        return "takenOver";
    }
    // Reached only for a value outside the kinds listed above.
    return "unreadable";
}

void tellJournalRefused(const char* outcome, const std::string& message)
{
    qx_page_journal_refused(outcome, message.data(), static_cast<int>(message.size()));
}

void tellReplayEnded(const replay::Outcome& outcome)
{
    qx_page_replay_ended(outcomeName(outcome.kind), outcome.message.data(), static_cast<int>(outcome.message.size()));
}

void tellReplayAtItsEnd(const replay::Outcome& outcome)
{
    qx_page_replay_at_its_end(outcomeName(outcome.kind), outcome.message.data(),
                              static_cast<int>(outcome.message.size()));
}

}  // namespace web
