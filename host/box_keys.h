// Whether a key that answers a message box has reached it. While a box the
// main window owns is open the layer hands the keys pressed in the main window
// to the box (headless::pressKey), and the platform's box answers to them.
#pragma once

#include <cstddef>

#include "headless/control.h"

namespace host {

// A box the main window owns disables it and takes its keys; the autoplayer's
// notice has no owner and leaves the main window the keyboard.
bool ownedByMainWindow(const headless::MessageBoxRecord& box);

class BoxKeys {
public:
    // The box's record stays valid while the box is open. Keys it has received
    // already do not count.
    explicit BoxKeys(const headless::MessageBoxRecord& box);

    // Whether an answering key has arrived since the last look.
    bool answerArrived();

private:
    const headless::MessageBoxRecord& box;
    std::size_t seen;
};

}  // namespace host
