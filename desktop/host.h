// The desktop host: the headless layer given a real screen, keyboard and time.
//
// The layer calls the host whenever the program would wait. Its idle handler
// shows what the program drew, sleeps in SDL until an event comes, the next
// timer is due or the gamepads are to be looked at, and turns what happened
// into the layer's events: key presses and gamepad buttons, the close button,
// windows to repaint, and the clock caught up with the wall clock. Its
// message-box handler opens the box as a window of its own and runs the box's
// modal loop on the same real time until the box is answered.
#pragma once

#include <memory>

#include "desktop/gamepads.h"
#include "desktop/real_time.h"
#include "desktop/screen.h"
#include "headless/control.h"
#include "host/layer_handlers.h"

namespace desktop {

class Host {
public:
    // Installs the layer's idle and message-box handlers; the destructor takes
    // them away.
    explicit Host(std::unique_ptr<Screen> screen);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

private:
    void onIdle();
    int onMessageBox(const headless::MessageBoxRecord& box);

    // Waits for one thing to happen, a timer coming due or an SDL event, which
    // goes to the window it is for. True when the program got something to do;
    // the layer's clock has then caught up with the wall clock.
    bool waitForSomething();
    bool handle(const SDL_Event& event);
    bool handleMainWindowEvent(const SDL_WindowEvent& event);
    bool sendPadKey(UINT virtualKey);
    bool sendPadRepeats();

    std::unique_ptr<Screen> screen;  // ended last
    RealTime time;
    Gamepads pads;
    host::LayerHandlers handlers;    // taken away first
};

}  // namespace desktop
