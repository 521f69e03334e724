// Which errors of the X server the program lives through: those for a window
// the program has destroyed already, and no other.
//
// SDL wakes its own wait by sending an event to one of the program's windows
// on a second connection of its own. The server may carry that request out
// after the window's destruction, which came later on the first connection,
// and Xlib reports the error only when it next reads the second one. The
// window is gone, as the program meant, and nothing else is amiss.
//
// Plain C++ on the protocol's error codes, without a display.
#pragma once

#include <cstddef>
#include <deque>

namespace desktop {

// The X ids of the windows destroyed most recently. An error comes back
// within a few requests of the one that caused it, so the last thousand cover
// it while the list stays small however long the game is played.
class DestroyedWindows {
public:
    static constexpr std::size_t remembered = 1024;

    void add(unsigned long window);
    bool contains(unsigned long window) const;

private:
    std::deque<unsigned long> windows;
};

// A request that named a window (BadWindow) or a drawable (BadDrawable) the
// program has destroyed.
bool xErrorIgnored(int errorCode, unsigned long resource, const DestroyedWindows& destroyed);

}  // namespace desktop
