/*
 * Swaps the handlers of the stopping signals for one that only takes notes, and puts the former
 * ones back when the last living StopSignals goes. The notes belong to the process, not to an
 * object: count and first still answer after the last one is destroyed, until a new first one
 * clears them.
 */
#include "tools/autoplay_sim/run/stop_signals.h"

#include <csignal>

#include "replay/exit_status.h"

namespace {

volatile std::sig_atomic_t noted = 0;
volatile std::sig_atomic_t firstNoted = 0;
int living = 0;
struct sigaction previous[StopSignals::stopping.size()];

extern "C" void note(int signal)
{
    if (noted == 0) {
        firstNoted = signal;
    }
    noted = noted + 1;
}

}  // namespace

StopSignals::StopSignals()
{
    if (living++ > 0) {
        return;
    }
    // Cleared before the handlers go in, so that a signal arriving during installation is not
    // wiped out.
    noted = 0;
    firstNoted = 0;
    struct sigaction noting {};
    noting.sa_handler = note;
    noting.sa_flags = SA_RESTART;
    sigemptyset(&noting.sa_mask);
    // Blocks the other stopping signals while note runs in a thread, so that none interrupts it
    // between the test of noted and the increment.
    for (const int signal : stopping) {
        sigaddset(&noting.sa_mask, signal);
    }
    for (std::size_t i = 0; i < stopping.size(); ++i) {
        sigaction(stopping[i], &noting, &previous[i]);
    }
}

StopSignals::~StopSignals()
{
    if (--living > 0) {
        return;
    }
    for (std::size_t i = 0; i < stopping.size(); ++i) {
        sigaction(stopping[i], &previous[i], nullptr);
    }
}

int StopSignals::count()
{
    return noted;
}

int StopSignals::first()
{
    return firstNoted;
}

int StopSignals::exitStatus(int signal)
{
    switch (signal) {
    case SIGTERM:
        return replay::exitTerminated;
    case SIGHUP:
        return replay::exitHungUp;
    default:
        return replay::exitInterrupted;
    }
}

const char* StopSignals::name(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "Ctrl+C";
    }
}
