// autoplay_sim --replay: a journal played on the headless layer as fast as it
// runs, everything the program does checked against it (replay/player.h), and
// what the game came to printed (replay_report.h); filmed with --movie, each
// frame at the layer's time, through the player's steps.
//
// The journal is read whole first (replay/journal_file.h): a file that cannot
// be read, a line that does not read, or a journal of another format or build
// gets one line on standard error and nothing is played. A replay that goes
// another way prints its report, and says where on standard error. With
// --from and --auto, the replay is taken over (journal_take_over.h).
#pragma once

#include "tools/autoplay_sim/options.h"

// Replays options.replay, writing the report to the file descriptor `report`;
// answers the exit status: replay::exitStatus's, replay::exitRefused for a
// journal refused or a movie that cannot be opened, or replay::exitFailed
// when the report or the movie cannot be written.
int replayJournal(const Options& options, int report);
