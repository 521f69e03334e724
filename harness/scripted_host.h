// A host of the layer played by a script, making its calls as a real host
// makes them on a wall clock: at each idle call either the hand's next key
// press, then a catch-up of the clock to the moment it came, or a catch-up to
// the timer's due time, late by 0 to 3 ms as a host wakes. A box takes the
// hand's presses that come while it is open and is answered a while after it
// opens: with Return when the main window owns it, else as by a click, the
// ticks catching up meanwhile. What tests, benchmarks and the journals of
// tests/replay/ record, without a screen or a keyboard.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "headless/control.h"

// A key the hand presses at a moment; a key of 0 presses nothing: the hand is
// asked again at the first wait from that moment on, the ticks going on
// meanwhile (with no timer running, the host gives up and closes the window).
struct Press {
    UINT key;
    std::int64_t at;  // the layer's clock in ms
};

class ScriptedHost {
public:
    static constexpr std::int64_t boxAnswerMs = 700;
    static constexpr int mostLateMs = 3;

    // Asked, once its last press is made, for the hand's next; nothing closes
    // the window. The lateness comes from the seed.
    using Hand = std::function<std::optional<Press>(std::int64_t now)>;
    ScriptedHost(Hand hand, std::uint32_t seed);
    ~ScriptedHost();  // the layer is left with no handlers
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // Told as the program waits, at each idle call and as each box opens,
    // before the host does anything: what a test looks at.
    void onWait(std::function<void()> look);
    // The window is closed at the next idle call, whatever the hand has left.
    void stop();

private:
    void onIdle();
    int onBox(const headless::MessageBoxRecord& box);
    // The next press, asked for when none is pending; nothing once the hand has done.
    const std::optional<Press>& pending();
    // When the host next wakes for the timer, nothing while none runs.
    std::optional<std::int64_t> wakeForTimer();
    void press();

    Hand hand;
    std::minstd_rand lateness;
    std::function<void()> look;
    std::optional<Press> next;
    bool handDone = false;
    bool stopped = false;
    std::optional<std::int64_t> wake;
    std::int64_t wakeDue = -1;  // the due time that wake is for
};
