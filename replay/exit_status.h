// How every program that plays or replays the game from a command line ends:
// the desktop program, the simulator and each of its commands, and the tools
// that replay a journal. A script tells from the status alone whether the work
// was done, ran and failed, or never began and needs another command line or
// another input.
#pragma once

namespace replay {

// The work was done.
inline constexpr int exitDone = 0;
// The work ran and failed: a write, a worker, a lost game, a replay that went
// another way. What it did is written, and the failure said.
inline constexpr int exitFailed = 1;
// Nothing ran: a bad command line, or an input refused before any work (a file
// that cannot be read, a journal or a shard refused, a journal or an output
// file that cannot be written, found out before the work).
inline constexpr int exitRefused = 2;
// Stopped by Ctrl+C, as a shell reports a program that SIGINT ended (128 + 2),
// after telling what was done before it.
inline constexpr int exitInterrupted = 130;
// Stopped as by Ctrl+C, by SIGTERM (128 + 15), which a scheduler sends at its
// time limit or on a cancel, or by SIGHUP (128 + 1), as the session that
// started the program closed.
inline constexpr int exitTerminated = 143;
inline constexpr int exitHungUp = 129;

}  // namespace replay
