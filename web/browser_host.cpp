#include "web/browser_host.h"

#include <algorithm>

#include "host/key_press.h"
#include "host/pad_buttons.h"
#include "web/dom_keys.h"
#include "web/standard_pad.h"

namespace web {

namespace {

host::HostLoop::Clock loopClock(Host::Clock clock)
{
    return clock == Host::Clock::scripted ? host::HostLoop::Clock::scripted : host::HostLoop::Clock::wall;
}

}  // namespace

Host::Host(Clock clock, OpenedJournal& openedJournal) : opened(openedJournal), loop(*this, loopClock(clock)) {}

std::int64_t Host::wallNow()
{
    return static_cast<std::int64_t>(qx_page_now());
}

void Host::show()
{
    screen.show();
}

void Host::openBox(const headless::MessageBoxRecord& record)
{
    boxes.push_back(OpenBox{screen.openBox(record), false});
}

void Host::closeBox()
{
    screen.closeBox(boxes.back().id);
    boxes.pop_back();
}

bool Host::boxAnswered()
{
    return boxes.back().answered;
}

void Host::answerBox()
{
    boxes.back().answered = true;
}

// Events that came while the program ran are taken without sleeping.
bool Host::waitForEvent(std::optional<std::int64_t> sleepMs)
{
    if (qx_page_take_event(&event) != 0) {
        return true;
    }
    qx_page_wait(host::waitTimeout({sleepMs}));
    return qx_page_take_event(&event) != 0;
}

bool Host::handleEvent()
{
    switch (event.kind) {
    case PageEvent::keyPressed:
        return loop.press(host::keyPress(virtualKeyOf(event.key, event.code), event.alt != 0, event.ctrl != 0));
    case PageEvent::closeClicked:
        return headless::closeWindow(headless::mainWindow());
    case PageEvent::boxAnswered:
        answer(event.number);
        return false;
    case PageEvent::timePassed:
        headless::advance(event.number);
        return true;
    case PageEvent::keyHeld:
        return loop.hold(virtualKeyOf(event.key, event.code));
    case PageEvent::keyLetGo:
        loop.letGo(virtualKeyOf(event.key, event.code));
        return false;
    case PageEvent::padPressed:
    case PageEvent::padReleased:
        return handlePad(event.number, event.kind == PageEvent::padPressed);
    case PageEvent::replayOpened:
        return takeJournal(event.number);
    case PageEvent::replayAgreed:
        return opened.waiting() && loop.endGame();
    case PageEvent::replayDeclined:
        opened.drop();
        return false;
    default:
        return false;
    }
}

bool Host::handlePad(int standardIndex, bool pressed)
{
    const std::optional<host::PadButton> button = padButtonOf(standardIndex);
    return button.has_value() && loop.padButton(*button, pressed);
}

// A click on a box that has been answered already, by a key in the same
// display frame, changes nothing.
void Host::answer(int box)
{
    const auto open = std::find_if(boxes.begin(), boxes.end(), [box](const OpenBox& each) { return each.id == box; });
    if (open != boxes.end()) {
        open->answered = true;
    }
}

// Once the game is ending, any journal opened tries the close again, as the
// first did; before that, the player is asked about one that can be played.
bool Host::takeJournal(int size)
{
    const bool playable = opened.take(size);
    if (loop.endingGame()) {
        return loop.endGame();
    }
    if (playable) {
        qx_page_ask_to_replay();
    }
    return false;
}

}  // namespace web
