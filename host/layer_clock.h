// The layer's clock on a host's wall clock. A host reads its own clock in
// milliseconds (any origin) and passes the reading in; the layer's time runs
// with it from the moment the clock is made, as fast as the wall clock when a
// game is played, or at a replay's speed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace host {

class LayerClock {
public:
    // The layer's time reads what it reads now, and runs on `speed` times as
    // fast as the wall clock.
    explicit LayerClock(std::int64_t wallNow, double speed = 1);

    std::int64_t layerTime(std::int64_t wallNow) const;
    // How long the host may sleep before the layer's time reaches `time`, 0
    // when it has already.
    std::int64_t sleepUntil(std::int64_t time, std::int64_t wallNow) const;
    // A timer's due time has come.
    bool timerDue(std::int64_t wallNow) const;
    // How long the host may sleep before the next timer is due, 0 when one is
    // due already; nothing while no timer runs, when only an event can wake it.
    std::optional<std::int64_t> sleepFor(std::int64_t wallNow) const;
    // The layer's clock jumps to the wall clock: each timer due by now fires
    // once, however many of its intervals went by (headless::catchUp).
    void catchUp(std::int64_t wallNow) const;

private:
    std::int64_t wallStart;   // the wall clock's reading when the clock was made
    std::int64_t layerStart;  // the layer's then
    double speed;
};

// The shortest of the sleeps in milliseconds; nothing when none of them is
// due ever.
std::optional<std::int64_t> shortestSleep(std::initializer_list<std::optional<std::int64_t>> sleeps);

// What a host's wait for an event takes (SDL_WaitEventTimeout, the page's
// wait): the shortest of the sleeps in milliseconds, or -1, waiting for an
// event alone, when none of them is due ever.
constexpr int waitForEvent = -1;
int waitTimeout(std::initializer_list<std::optional<std::int64_t>> sleeps);

}  // namespace host
