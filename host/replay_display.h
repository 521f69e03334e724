// What a host shows a replay on, whether it plays it through (host/replay_pacer.h)
// or lets a viewer move about in it (host/replay_viewer.h).
#pragma once

#include <cstdint>
#include <string>

#include "headless/control.h"

namespace host {

class ReplayDisplay {
public:
    virtual ~ReplayDisplay() = default;
    // The host's wall clock in milliseconds, any origin.
    virtual std::int64_t wallNow() = 0;
    // Brings the screen in line with the program's main window, as the host
    // does before it waits in a game.
    virtual void show() = 0;
    // A box the program has opened, shown until closeBox; boxes open inside
    // boxes, the innermost closed first.
    virtual void openBox(const headless::MessageBoxRecord& box) = 0;
    virtual void closeBox() = 0;
    // Says a sentence in passing, as the replay goes on: no answer is awaited.
    virtual void sayInPassing(const std::string& sentence) = 0;
};

}  // namespace host
