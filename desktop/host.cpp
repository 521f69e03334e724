#include "desktop/host.h"

#include <utility>

#include "desktop/gbk_text.h"
#include "desktop/key_mapping.h"
#include "host/box_keys.h"
#include "host/key_press.h"

namespace desktop {

namespace {

// The window an event is for; 0 for events of no window.
Uint32 windowOf(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
        return event.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    default:
        return 0;
    }
}

}  // namespace

Host::Host(std::unique_ptr<SdlLibraries> sdl, FontHandle boxFont, const SDL_Rect& screen)
    : libraries(std::move(sdl)),
      font(std::move(boxFont)),
      main(SDL_Point{screen.x, screen.y}),
      handlers([this] { onIdle(); }, [this](const headless::MessageBoxRecord& box) { return onMessageBox(box); })
{
    headless::setScreenSize(screen.w, screen.h);
    // Events the host has no use for are not queued, so they never wake it.
    for (const Uint32 unused : {SDL_MOUSEMOTION, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_CONTROLLERAXISMOTION}) {
        SDL_EventState(unused, SDL_IGNORE);
    }
}

void Host::onIdle()
{
    main.follow();
    while (!waitForSomething()) {
    }
}

// The platform's box answers IDOK however an OK-only box is answered.
int Host::onMessageBox(const headless::MessageBoxRecord& record)
{
    BoxWindow box(font.get(), gbkToUtf8(record.caption), gbkToUtf8(record.text));
    const bool owned = host::ownedByMainWindow(record);
    if (owned) {
        box.keepAbove(main.id());
    }
    boxes.push_back(OpenBox{&box, owned});
    host::BoxKeys keys(record);
    while (!box.answered() && !keys.answerArrived()) {
        main.follow();
        waitForSomething();
    }
    boxes.pop_back();
    if (boxes.empty()) {
        main.takeFocus();
    } else {
        boxes.back().window->takeFocus();
    }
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
    if (const std::optional<UINT> key = pads.handle(event, !boxes.empty(), time.now())) {
        return sendPadKey(*key);
    }
    const Uint32 windowId = windowOf(event);
    if (BoxWindow* box = openBox(windowId); box != nullptr) {
        box->handle(event);
        return false;
    }
    if (windowId == 0 || windowId != main.id()) {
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
    if (!boxes.empty() && !boxes.back().owned && host::answersBox(virtualKey)) {
        boxes.back().window->answer();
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

BoxWindow* Host::openBox(Uint32 windowId) const
{
    for (const OpenBox& box : boxes) {
        if (box.window->id() == windowId) {
            return box.window;
        }
    }
    return nullptr;
}

}  // namespace desktop
