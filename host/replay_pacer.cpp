#include "host/replay_pacer.h"

#include <algorithm>
#include <climits>

namespace host {

ReplayPacer::ReplayPacer(ReplayScreen& replayScreen, double speed)
    : screen(replayScreen), clock(replayScreen.wallNow(), speed)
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
    const bool goOn = waitUntil(step.due);
    if (step.kind == replay::Step::Kind::answer) {
        screen.closeBox();
    }
    return goOn;
}

// An event that is not a close wakes the wait before the time: it goes on
// waiting for the rest.
bool ReplayPacer::waitUntil(std::int64_t due)
{
    std::int64_t sleep = 0;
    while (!screen.viewerClosed(static_cast<int>(std::min<std::int64_t>(sleep, INT_MAX)))) {
        sleep = clock.sleepUntil(due, screen.wallNow());
        if (sleep == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace host
