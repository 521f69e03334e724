/*
 * Keeps the held keys in press order, each with the time of its next repeat; sleepFor tells a host
 * how long to wait and takeRepeats collects what has come due.
 */
#include "host/held_keys.h"

#include <algorithm>

namespace host {

void HeldKeys::press(UINT virtualKey, std::int64_t now)
{
    release(virtualKey);
    held.push_back(Held{virtualKey, now + firstRepeatMs});
}

void HeldKeys::release(UINT virtualKey)
{
    std::erase_if(held, [virtualKey](const Held& key) { return key.virtualKey == virtualKey; });
}

void HeldKeys::releaseAll()
{
    held.clear();
}

std::vector<UINT> HeldKeys::takeRepeats(std::int64_t now)
{
    std::vector<UINT> repeats;
    for (Held& key : held) {
        if (key.nextRepeat <= now) {
            repeats.push_back(key.virtualKey);
            // Counted from now, so a key due at 250 but looked at only at 420 repeats once and is
            // next due at 470.
            key.nextRepeat = now + repeatMs;
        }
    }
    return repeats;
}

std::optional<std::int64_t> HeldKeys::sleepFor(std::int64_t now) const
{
    if (held.empty()) {
        return std::nullopt;
    }
    const auto soonest = std::min_element(held.begin(), held.end(), [](const Held& one, const Held& other) {
        return one.nextRepeat < other.nextRepeat;
    });
    return std::max<std::int64_t>(soonest->nextRepeat - now, 0);
}

}  // namespace host
