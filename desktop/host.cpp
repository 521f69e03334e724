#include "desktop/host.h"

#include <utility>

#include "desktop/key_mapping.h"
#include "host/box_keys.h"
#include "host/key_press.h"

namespace desktop {

Host::Host(std::unique_ptr<Screen> shown)
    : screen(std::move(shown)),
      handlers([this] { onIdle(); }, [this](const headless::MessageBoxRecord& box) { return onMessageBox(box); })
{
}

void Host::onIdle()
{
    screen->mainWindow().follow();
    while (!waitForSomething()) {
    }
}

// The platform's box answers IDOK however an OK-only box is answered.
int Host::onMessageBox(const headless::MessageBoxRecord& record)
{
    const BoxWindow& box = screen->openBox(record);
    host::BoxKeys keys(record);
    while (!box.answered() && !keys.answerArrived()) {
        screen->mainWindow().follow();
        waitForSomething();
    }
    // Answered in its own window, the box has given the layer nothing, and
    // with no timer running its clock stands where the box opened: it is
    // answered at the wall clock's time, as a journal keeps it.
    time.catchUp();
    screen->closeBox();
    return IDOK;
}

bool Host::waitForSomething()
{
    Gamepads::update();
    if (!time.timerDue() && !sendPadRepeats()) {
        SDL_Event event;
        const bool eventCame = time.waitForEvent(event, pads.sleepFor(time.now()));
        if (!(eventCame ? handle(event) : time.timerDue() || sendPadRepeats())) {
            return false;
        }
    }
    time.catchUp();
    return true;
}

// A pad's buttons belong to no window: they act where the keyboard's keys
// would, in the main window or the box that has it.
bool Host::handle(const SDL_Event& event)
{
    if (const std::optional<UINT> key = pads.handle(event, screen->innermostBox() != nullptr, time.now())) {
        return sendPadKey(*key);
    }
    const Uint32 windowId = windowOf(event);
    if (BoxWindow* box = screen->box(windowId); box != nullptr) {
        box->handle(event);
        return false;
    }
    if (windowId == 0 || windowId != screen->mainWindow().id()) {
        return false;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        return host::sendToLayer(keyPress(event.key.keysym));
    case SDL_WINDOWEVENT:
        return handleMainWindowEvent(event.window);
    default:
        return false;
    }
}

// Uncovered or restored, the window is painted again, as the platform has the
// program repaint what comes back into view.
bool Host::handleMainWindowEvent(const SDL_WindowEvent& event)
{
    const HWND shown = headless::mainWindow();
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return headless::closeWindow(shown);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: {
        const headless::WindowInfo info = headless::window(shown);
        headless::invalidate(shown, RECT{0, 0, info.clientWidth, info.clientHeight});
        return true;
    }
    default:
        return false;
    }
}

// The layer hands a key to a box the main window owns. A box without owner
// leaves the main window enabled, so there the layer would hand the key to the
// main window, and the box has the keyboard on the screen: a key that answers
// it answers it, as one typed in its window does.
bool Host::sendPadKey(UINT virtualKey)
{
    const Screen::OpenBox* box = screen->innermostBox();
    if (box != nullptr && !box->owned && host::answersBox(virtualKey)) {
        box->window->answer();
        return false;
    }
    return host::sendToLayer(host::keyPress(virtualKey, false, false));
}

bool Host::sendPadRepeats()
{
    bool sent = false;
    for (const UINT virtualKey : pads.takeRepeats(time.now())) {
        sent = sendPadKey(virtualKey) || sent;
    }
    return sent;
}

}  // namespace desktop
