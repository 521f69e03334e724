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
#include <vector>

#include "desktop/box_window.h"
#include "desktop/gamepads.h"
#include "desktop/main_window.h"
#include "desktop/real_time.h"
#include "desktop/sdl_handles.h"
#include "headless/control.h"
#include "host/layer_handlers.h"

namespace desktop {

class Host {
public:
    // Gives the layer the screen, SDL's primary display (SM_CXSCREEN and
    // SM_CYSCREEN are its size), and installs the layer's idle and message-box
    // handlers; the destructor takes them away. SDL's video, its game
    // controllers and SDL_ttf are started.
    Host(std::unique_ptr<SdlLibraries> libraries, FontHandle font, const SDL_Rect& screen);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

private:
    struct OpenBox {
        BoxWindow* window;
        bool owned;  // by the main window, which the box then disables
    };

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
    BoxWindow* openBox(Uint32 windowId) const;

    std::unique_ptr<SdlLibraries> libraries;  // ended last
    FontHandle font;
    MainWindow main;
    RealTime time;
    Gamepads pads;
    std::vector<OpenBox> boxes;     // the innermost last
    host::LayerHandlers handlers;   // taken away first
};

}  // namespace desktop
