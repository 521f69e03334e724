// The layer's clock on the wall clock, and the waiting between events.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/layer_clock.h"

namespace desktop {

// The wall clock in milliseconds: SDL's ticks.
std::int64_t wallClock();

// Layer time runs with SDL's millisecond ticks, the clock SDL's own waiting
// is measured on, so a wait for the next timer never ends a tick too soon.
class RealTime {
public:
    RealTime();  // the wall clock reads what the layer's clock reads now

    std::int64_t now() const;  // wallClock()
    bool timerDue() const;     // a timer's due time has come on the wall clock

    // Sleeps in SDL until the next event, until the next timer is due or for
    // the host's own sleep in milliseconds, whichever comes first, so the
    // program costs nothing while it waits. False when the time came first.
    bool waitForEvent(SDL_Event& event, std::int64_t hostSleep) const;

    // Lets the layer's clock catch up with the wall clock: each timer due by
    // now fires once.
    void catchUp() const;

private:
    host::LayerClock clock;
};

}  // namespace desktop
