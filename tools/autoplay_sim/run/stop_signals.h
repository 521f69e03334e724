// The signals that ask a program to stop: SIGINT from a terminal's Ctrl+C,
// SIGTERM from a scheduler at its time limit, on a cancel or an eviction (Slurm,
// Kubernetes, systemd), and SIGHUP when the session that started it closes.
//
// While a StopSignals lives they are noted, not obeyed, so that the program can
// end the work in hand and write what it did; the first one noted is the one
// it ends by, with the status a shell gives a program that signal ended (128 +
// its number: 130, 143, 129), as replay/exit_status.h states. Reads and writes
// go on through a noted signal (SA_RESTART).
#pragma once

#include <signal.h>

#include <array>

class StopSignals {
public:
    // The first of them installs the handlers, and clears what an earlier one
    // noted; another made while it lives shares its notes.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static constexpr std::array<int, 3> stopping{SIGINT, SIGTERM, SIGHUP};

    // How many have come, and the first; 0 for none.
    static int count();
    static int first();
    // The exit status for having been stopped by the signal, and its name in messages.
    static int exitStatus(int signal);
    static const char* name(int signal);
};
