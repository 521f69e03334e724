#include "desktop/host.h"

#include <utility>

#include "desktop/gbk_text.h"
#include "desktop/key_mapping.h"
#include "host/box_keys.h"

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

Host::Host(std::unique_ptr<SdlLibraries> sdl, FontHandle boxFont)
    : libraries(std::move(sdl)),
      font(std::move(boxFont)),
      handlers([this] { onIdle(); }, [this](const headless::MessageBoxRecord& box) { return onMessageBox(box); })
{
    // Events the host has no use for are not queued, so they never wake it.
    for (const Uint32 unused : {SDL_MOUSEMOTION, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING}) {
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
    if (host::ownedByMainWindow(record)) {
        box.keepAbove(main.id());
    }
    boxes.push_back(&box);
    host::BoxKeys keys(record);
    while (!box.answered() && !keys.answerArrived()) {
        main.follow();
        waitForSomething();
    }
    boxes.pop_back();
    if (boxes.empty()) {
        main.takeFocus();
    } else {
        boxes.back()->takeFocus();
    }
    return IDOK;
}

bool Host::waitForSomething()
{
    if (!time.timerDue()) {
        SDL_Event event;
        const bool eventCame = time.waitForEvent(event);
        if (!(eventCame ? handle(event) : time.timerDue())) {
            return false;
        }
    }
    time.catchUp();
    return true;
}

bool Host::handle(const SDL_Event& event)
{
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

BoxWindow* Host::openBox(Uint32 windowId) const
{
    for (BoxWindow* box : boxes) {
        if (box->id() == windowId) {
            return box;
        }
    }
    return nullptr;
}

}  // namespace desktop
