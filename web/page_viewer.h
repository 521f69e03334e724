// A journal the player opened, watched on the page in the replay viewer
// (host/replay_viewer.h, web/replay_view.h), at the page's replay speed.
//
// Where the replay comes to its end, whole or cut short, gone another way or
// at a line no run could make, the viewer stays on its last frame (the
// layer's final one), the page saying how it ended, until the player moves
// back, which plays the journal afresh to there, opens another journal, or
// leaves. A stopped replay leaves at once.
//
// Play from here gives the game to the player (replay/take_over.h): the
// page's host plays it on from the idle call handed over, on the page's
// clock, and the page's journal from then on is the taken-over game's (its
// header naming the replayed journal and the line), which the page saves as
// any game's. Its end is told as a game's.
//
// Each way the page is told how the replay ended, unless a journal opened
// meanwhile waits to be played: that one follows.
#pragma once

#include "web/opened_journal.h"
#include "web/run_program.h"

namespace web {

void watchOnPage(OpenedJournal& opened, const PageRuns& runs);

}  // namespace web
