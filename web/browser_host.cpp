#include "web/browser_host.h"

#include <algorithm>

#include "host/box_keys.h"
#include "host/key_press.h"
#include "host/pad_buttons.h"
#include "web/dom_keys.h"
#include "web/standard_pad.h"

namespace web {

namespace {

std::int64_t browserNow()
{
    return static_cast<std::int64_t>(qx_page_now());
}

}  // namespace

Host::Host(Clock clock, OpenedJournal& openedJournal)
    : scripted(clock == Clock::scripted),
      time(browserNow()),
      opened(openedJournal),
      handlers([this] { onIdle(); }, [this](const headless::MessageBoxRecord& box) { return onMessageBox(box); })
{
}

void Host::onIdle()
{
    screen.show();
    if (endingForReplay && headless::closeWindow(headless::mainWindow())) {
        return;
    }
    while (!waitForSomething()) {
    }
}

// The platform's box answers IDOK however an OK-only box is answered.
int Host::onMessageBox(const headless::MessageBoxRecord& record)
{
    OpenBox box{screen.openBox(record), host::ownedByMainWindow(record), false};
    boxes.push_back(&box);
    host::BoxKeys keys(record);
    while (!box.answered && !keys.answerArrived() && !endingForReplay) {
        screen.show();
        waitForSomething();
    }
    // Answered by a click, the box has given the layer nothing, and with no
    // timer running its clock stands where the box opened: it is answered at
    // the browser's time, as a journal keeps it.
    if (!scripted) {
        time.catchUp(browserNow());
    }
    boxes.pop_back();
    screen.closeBox(box.id);
    return IDOK;
}

bool Host::waitForSomething()
{
    if (!timerDue() && !sendRepeats()) {
        // Events that came while the program ran are taken without sleeping.
        PageEvent event{};
        bool eventCame = qx_page_take_event(&event) != 0;
        if (!eventCame) {
            qx_page_wait(scripted ? host::waitForEvent
                                  : host::waitTimeout({time.sleepFor(browserNow()), held.sleepFor(browserNow())}));
            eventCame = qx_page_take_event(&event) != 0;
        }
        if (!((eventCame ? handle(event) : timerDue()) || sendRepeats())) {
            return false;
        }
    }
    if (!scripted) {
        time.catchUp(browserNow());
    }
    return true;
}

bool Host::timerDue() const
{
    return !scripted && time.timerDue(browserNow());
}

bool Host::handle(const PageEvent& event)
{
    switch (event.kind) {
    case PageEvent::keyPressed:
        return sendKey(virtualKeyOf(event.key, event.code), event.alt != 0, event.ctrl != 0);
    case PageEvent::closeClicked:
        return headless::closeWindow(headless::mainWindow());
    case PageEvent::boxAnswered:
        answer(event.number);
        return false;
    case PageEvent::timePassed:
        headless::advance(event.number);
        return true;
    case PageEvent::keyHeld:
        return hold(virtualKeyOf(event.key, event.code));
    case PageEvent::keyLetGo:
        held.release(virtualKeyOf(event.key, event.code));
        return false;
    case PageEvent::padPressed:
    case PageEvent::padReleased:
        return handlePad(event.number, event.kind == PageEvent::padPressed);
    case PageEvent::replayOpened:
        return takeJournal(event.number);
    default:
        return false;
    }
}

// The layer sends the key where the platform would: to a box the main window
// owns while one is open, else to the main window. A box without owner has
// the keyboard on the page, so the keys that answer it answer it there, and
// the others reach the main window, which that box leaves enabled.
bool Host::sendKey(UINT virtualKey, bool alt, bool ctrl)
{
    const host::KeyPress press = host::keyPress(virtualKey, alt, ctrl);
    if (press.kind == host::KeyPress::Kind::keyDown && !boxes.empty() && !boxes.back()->owned &&
        host::answersBox(press.virtualKey)) {
        boxes.back()->answered = true;
        return false;
    }
    return host::sendToLayer(press);
}

bool Host::hold(UINT virtualKey)
{
    held.press(virtualKey, heldKeysNow());
    return sendKey(virtualKey, false, false);
}

bool Host::sendRepeats()
{
    bool sent = false;
    for (const UINT virtualKey : held.takeRepeats(heldKeysNow())) {
        sent = sendKey(virtualKey, false, false) || sent;
    }
    return sent;
}

// Only the D-pad's directions are held, and their keys are the same whether a
// box is open or not.
bool Host::handlePad(int standardIndex, bool pressed)
{
    const std::optional<host::PadButton> button = padButtonOf(standardIndex);
    if (!button.has_value()) {
        return false;
    }
    const UINT virtualKey = host::padKey(*button, !boxes.empty());
    if (!pressed) {
        held.release(virtualKey);
        return false;
    }
    return host::padButtonRepeats(*button) ? hold(virtualKey) : sendKey(virtualKey, false, false);
}

// On the scripted clock a held key repeats as the test page's time passes.
std::int64_t Host::heldKeysNow() const
{
    return scripted ? headless::now() : browserNow();
}

// The window's close waits for the boxes, which end their loops first.
bool Host::takeJournal(int size)
{
    endingForReplay = opened.take(size) || endingForReplay;
    return endingForReplay && boxes.empty() && headless::closeWindow(headless::mainWindow());
}

// A click on a box that has been answered already, by a key in the same
// display frame, changes nothing.
void Host::answer(int box)
{
    const auto open = std::find_if(boxes.begin(), boxes.end(), [box](const OpenBox* each) { return each->id == box; });
    if (open != boxes.end()) {
        (*open)->answered = true;
    }
}

}  // namespace web
