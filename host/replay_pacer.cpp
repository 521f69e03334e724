#include "host/replay_pacer.h"

#include <algorithm>
#include <climits>

namespace host {

ReplayPacer::ReplayPacer(ReplayScreen& replayScreen, double speed)
    : screen(replayScreen), clock(replayScreen.wallNow(), headless::now(), speed)
{
}

// A box is answered whether or not the replay goes on: a stopped replay
// answers every box at once.
bool ReplayPacer::operator()(const replay::Step& step)
{
    if (step.kind == replay::Step::Kind::boxOpened) {
        screen.openBox(*step.box);
    }
    screen.show();
    if (const std::int64_t skipped = clock.nextStep(step.due); skipped > 0) {
        screen.sayInPassing(skippedWaiting(skipped, step.event.line));
    }
    const bool goOn = waitForStep();
    if (step.kind == replay::Step::Kind::answer) {
        screen.closeBox();
    }
    return goOn;
}

// An event that is not a close wakes the wait before the time: it goes on
// waiting for the rest.
bool ReplayPacer::waitForStep()
{
    std::int64_t sleep = 0;
    while (!screen.viewerClosed(static_cast<int>(std::min<std::int64_t>(sleep, INT_MAX)))) {
        sleep = clock.sleepFor(screen.wallNow());
        if (sleep == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace host
