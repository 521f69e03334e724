// How a host shows a replay (replay/player.h), whatever it shows it on: the
// program's main window as the replay draws it, each box from its opening to
// its answer, and each step of the journal made when the layer's time it is
// due at comes on the host's wall clock, the journal's time running `speed`
// times as fast as the wall clock from the replay's start. A host that is
// late (its screen slower than the speed asks) makes the steps due at once,
// and the journal's time goes on from where the wall clock stands.
//
// The viewer's keys and clicks play no part: the only input a replay takes is
// the close of one of its windows (the close button, Alt+F4 or a host's stop
// control), which stops it. The host is asked at every step, before any
// sleep, so that a replay shown as fast as it runs still stops at once.
#pragma once

#include <cstdint>

#include "headless/control.h"
#include "host/layer_clock.h"
#include "replay/player.h"

namespace host {

// The speeds a replay can be shown at, as times the pace it was played at.
inline constexpr double slowestReplay = 0.01;
inline constexpr double fastestReplay = 1000;

// What a host shows a replay on.
class ReplayScreen {
public:
    virtual ~ReplayScreen() = default;
    // The host's wall clock in milliseconds, any origin.
    virtual std::int64_t wallNow() = 0;
    // Brings the screen in line with the program's main window, as the host
    // does before it waits in a game.
    virtual void show() = 0;
    // A box the program has opened, shown until closeBox; boxes open inside
    // boxes, the innermost closed first.
    virtual void openBox(const headless::MessageBoxRecord& box) = 0;
    virtual void closeBox() = 0;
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
    bool waitUntil(std::int64_t due);

    ReplayScreen& screen;
    LayerClock clock;
};

}  // namespace host
