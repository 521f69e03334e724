// The browser host: the headless layer given a canvas, the page's key events
// (from the keyboard, the page's touch pad and gamepads), the browser's clock
// and HTML dialogs.
//
// The layer calls the host whenever the program would wait. Its idle handler
// hands the page what the program drew, sleeps in the page until an event
// comes or the next timer is due (the program is suspended there while the
// browser runs on), and turns what happened into the layer's events. Its
// message-box handler opens the box as a modal dialog and runs the box's
// modal loop on the same time until the box is answered.
//
// A journal the player opens that can be played ends the game: the boxes open
// are answered, and the main window is closed at the next wait.
#pragma once

#include <vector>

#include "headless/control.h"
#include "host/held_keys.h"
#include "host/layer_clock.h"
#include "host/layer_handlers.h"
#include "web/opened_journal.h"
#include "web/page_calls.h"
#include "web/page_screen.h"

namespace web {

class Host {
public:
    // On a scripted clock the layer's time passes only when the test page
    // says so; otherwise it runs with the browser's clock.
    enum class Clock { browser, scripted };

    // Installs the layer's idle and message-box handlers; the destructor takes them away.
    Host(Clock clock, OpenedJournal& opened);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

private:
    struct OpenBox {
        int id;
        bool owned;  // by the main window, which the box then disables
        bool answered;
    };

    void onIdle();
    int onMessageBox(const headless::MessageBoxRecord& record);

    // Waits for one thing to happen, a timer coming due or a page event. True
    // when the program got something to do; the layer's clock has then caught
    // up with the browser's.
    bool waitForSomething();
    bool timerDue() const;
    bool handle(const PageEvent& event);
    // The one key path of the keyboard, the touch pad and gamepads alike.
    bool sendKey(UINT virtualKey, bool alt, bool ctrl);
    // A key held down on a touch pad or a gamepad: sent now, then repeated.
    bool hold(UINT virtualKey);
    bool sendRepeats();
    bool handlePad(int standardIndex, bool pressed);
    std::int64_t heldKeysNow() const;
    void answer(int box);
    bool takeJournal(int size);

    bool scripted;
    host::LayerClock time;
    PageScreen screen;
    host::HeldKeys held;
    std::vector<OpenBox*> boxes;  // open, the innermost last
    OpenedJournal& opened;
    bool endingForReplay = false;
    host::LayerHandlers handlers;  // taken away first
};

}  // namespace web
