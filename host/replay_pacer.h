// How a host shows a replay (replay/player.h), whatever it shows it on: the
// program's main window as the replay draws it, each box from its opening to
// its answer, and each step of the journal made when the layer's time it is
// due at comes on the host's wall clock, at the replay's speed and with no
// gap waited longer than host/replay_clock.h allows. A gap shortened is said
// in passing, in one sentence: "skipped 41 min of waiting at line 523".
//
// The viewer's keys and clicks play no part: the only input a replay takes is
// the close of one of its windows (the close button, Alt+F4 or a host's stop
// control), which stops it. The host is asked at every step, before any
// sleep, so that a replay shown as fast as it runs still stops at once.
#pragma once

#include <cstdint>
#include <string>

#include "host/replay_clock.h"
#include "host/replay_display.h"
#include "replay/player.h"

namespace host {

// What a host plays a replay through on.
class ReplayScreen : public ReplayDisplay {
public:
    // Waits for the viewer for up to timeoutMs (0: a look, without waiting),
    // handling what comes meanwhile, as a window uncovered, which is drawn
    // again; true when the viewer closed one of the replay's windows.
    virtual bool viewerClosed(int timeoutMs) = 0;
};

// A replay::Pacer for the screen. The replay's time starts at the layer's
// time now, on the wall clock's reading now.
class ReplayPacer {
public:
    ReplayPacer(ReplayScreen& screen, double speed);

    // Whether the replay goes on.
    bool operator()(const replay::Step& step);

private:
    bool waitForStep();

    ReplayScreen& screen;
    ReplayClock clock;
};

}  // namespace host
