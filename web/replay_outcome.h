// What the page is told of a replay: how it ended, or why a journal cannot be
// played, by the outcome's name, which the page says its sentence by
// (web/page/script/replay_sentences.js), and the journal's own line. The names
// are replay::Outcome's kinds, and notJournal: a file whose first line does
// not name the journal's format.
#pragma once

#include <string>

#include "replay/player.h"

namespace web {

inline constexpr char notJournal[] = "notJournal";

const char* outcomeName(replay::Outcome::Kind kind);
void tellJournalRefused(const char* outcome, const std::string& message);
void tellReplayEnded(const replay::Outcome& outcome);
// The viewer stays at the replay's end (web/page_viewer.h).
void tellReplayAtItsEnd(const replay::Outcome& outcome);

}  // namespace web
