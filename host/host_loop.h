// The one loop in which every host waits while a game is played, whatever it
// shows the program on: the layer's idle call and each message box's modal
// loop, on the host's wall clock and the host's events.
//
// At an idle call the loop brings the screen in line with the program, then
// waits until the program has something to do: a timer come due on the wall
// clock, a held key's repeat, or an event of the host that gives the program
// something (a key, the close button, a window to paint again). An event that
// gives it nothing (a click in a box's own window, a pad plugged in) is waited
// past, for the rest of the time. Whenever the program got something to do,
// the layer's clock catches up with the wall clock: each timer due by then
// fires once, however many of its intervals went by.
//
// A box the program opens is shown until it is answered, by a key that
// reaches it through the layer or in its own window, the screen showing the
// program and the loop waiting as at an idle call meanwhile, so that the
// ticks go on. Boxes open inside boxes, each with a loop of its own.
//
// Every key of the host enters through the loop's key path, so that the
// platform's rules for boxes hold for each source alike; keys held down on
// something that sends no repeats of its own (a gamepad's D-pad, a touch pad's
// button) repeat here as host/held_keys.h has it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "headless/control.h"
#include "host/held_keys.h"
#include "host/key_press.h"
#include "host/layer_clock.h"
#include "host/layer_handlers.h"
#include "host/pad_buttons.h"

namespace host {

// What a host plays a game on: its wall clock, its screen and its events.
class GameScreen {
public:
    virtual ~GameScreen() = default;
    // The host's wall clock in milliseconds, any origin.
    virtual std::int64_t wallNow() = 0;
    // Brings the screen in line with the program's main window: what the
    // program drew, and the window shown, hidden, moved or resized.
    virtual void show() = 0;
    // A box the program has opened, shown until closeBox; boxes open inside
    // boxes, the innermost closed first.
    virtual void openBox(const headless::MessageBoxRecord& box) = 0;
    virtual void closeBox() = 0;
    // Whether the innermost box has been answered in its own window (its OK
    // clicked, a key typed in it) or by answerBox.
    virtual bool boxAnswered() = 0;
    // Answers the innermost box as a key typed in its own window does.
    virtual void answerBox() = 0;
    // Waits up to sleepMs (nothing: until an event comes; 0: a look without
    // waiting) for the host's next event; whether one came.
    virtual bool waitForEvent(std::optional<std::int64_t> sleepMs) = 0;
    // Hands the event the last wait brought to the program, through the
    // loop's key path or the layer's controls. True when the program got
    // something to do.
    virtual bool handleEvent() = 0;
};

class HostLoop {
public:
    // On the wall clock the layer's time runs with the screen's wall clock
    // from what it reads as the loop is made. On a scripted clock (a test's)
    // it passes only as the host's events make it pass (headless::advance):
    // only an event wakes the loop, the clock is never caught up, and a held
    // key repeats as the layer's time passes.
    enum class Clock { wall, scripted };

    // Installs the layer's idle and message-box handlers; the destructor takes
    // them away. The screen outlives the loop.
    HostLoop(GameScreen& screen, Clock clock);
    HostLoop(const HostLoop&) = delete;
    HostLoop& operator=(const HostLoop&) = delete;

    // The key path, for keys of no window of the host's own: a gamepad's, and
    // a host's whose keyboard has one place on the screen (the page's). The
    // layer sends a key where the platform would: to a box the main window
    // owns while one is open, else to the main window. A box without owner
    // leaves the main window enabled, so there the layer would hand the key to
    // the main window; yet that box has the keyboard on the screen, so a key
    // that answers it answers it, as one typed in its window does. A host whose
    // keyboard types into windows of its own (the desktop's) sends the keys
    // typed in the main window to the layer as they are (host::sendToLayer).
    // Each call is true when the program got something to do.
    bool press(const KeyPress& press);
    // A key held down: sent now, then repeated until it is let go.
    bool hold(UINT virtualKey);
    void letGo(UINT virtualKey);
    void letGoOfAll();
    // A gamepad's button went down or up (host/pad_buttons.h): its key sent,
    // and a D-pad direction held. Its key is the one for whether a box is open
    // now, the same either way for the D-pad's.
    bool padButton(PadButton button, bool pressed);

    // The host ends the game: every box open is answered, as is any box the
    // program opens from now on, and the main window is closed now when no
    // box is open, or else at the first idle call after they have closed.
    // True when the program got something to do.
    bool endGame();
    bool endingGame() const;

private:
    void onIdle();
    int onMessageBox(const headless::MessageBoxRecord& record);

    // Waits for one thing to happen, a timer coming due, a held key's repeat
    // or an event. True when the program got something to do; the layer's
    // clock has then caught up with the wall clock.
    bool waitForSomething();
    bool timerDue();
    bool sendRepeats();
    std::optional<std::int64_t> sleepFor();
    void catchUp();
    std::int64_t heldKeysNow();

    GameScreen& screen;
    std::optional<LayerClock> clock;  // none on the scripted clock
    HeldKeys held;
    std::vector<bool> boxesOwned;     // each open box, the innermost last: owned by the main window
    bool ending = false;
    LayerHandlers handlers;           // taken away first
};

}  // namespace host
