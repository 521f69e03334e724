// Keys held down on something that, unlike a keyboard, sends no repeats of its
// own (a gamepad's D-pad, a button of a touch pad): they repeat here as a held
// keyboard key does, a first repeat 250 ms after the press and then one every
// 50 ms, until they are let go. A host sends the press itself, then whatever
// repeats come due, through its one key path.
//
// Times are the host's wall clock in milliseconds, any origin. A host that was
// busy past several repeats gets one, and the next counts from then, as a
// timer caught up does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace host {

class HeldKeys {
public:
    static constexpr std::int64_t firstRepeatMs = 250;
    static constexpr std::int64_t repeatMs = 50;

    // Pressed again while held, a key starts its wait for the first repeat afresh.
    void press(UINT virtualKey, std::int64_t now);
    void release(UINT virtualKey);
    void releaseAll();

    // The keys whose repeat has come by now, in the order they were pressed.
    std::vector<UINT> takeRepeats(std::int64_t now);
    // How long a host may sleep before the next repeat, 0 when one is due;
    // nothing while no key is held.
    std::optional<std::int64_t> sleepFor(std::int64_t now) const;

private:
    struct Held {
        UINT virtualKey;
        std::int64_t nextRepeat;
    };
    std::vector<Held> held;
};

}  // namespace host
