// autoplay_sim --replay FILE --from LINE|TIME --auto: the journal replayed on
// the headless layer as fast as it runs up to the moment, then taken over
// (replay/take_over.h) and played on in auto mode (auto_play_on.h), its
// journal written with --record, and the report of both printed
// (replay_report.h).
//
// A journal whose game ends before the moment gets one line on standard
// error, and no report: nothing was taken over. A replay that goes another
// way before it prints its report, and says where on standard error, as
// --replay does.
#pragma once

#include "replay/journal_file.h"
#include "tools/autoplay_sim/options.h"

// Answers the exit status: replay::exitStatus's for a replay not taken
// over, replay::exitRefused for a moment never come to or a journal to
// record that cannot be made, replay::exitFailed when the report or the
// journal cannot be written, else replay::exitDone.
int takeOverJournal(const Options& options, const replay::JournalFile& read, int report);
