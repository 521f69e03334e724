#include "desktop/host.h"

#include <utility>

#include "desktop/key_mapping.h"
#include "desktop/real_time.h"
#include "host/key_press.h"

namespace desktop {

Host::Host(std::unique_ptr<Screen> shown) : screen(std::move(shown)), loop(*this, host::HostLoop::Clock::wall) {}

std::int64_t Host::wallNow()
{
    return wallClock();
}

void Host::show()
{
    screen->mainWindow().follow();
}

void Host::openBox(const headless::MessageBoxRecord& box)
{
    screen->openBox(box);
}

void Host::closeBox()
{
    screen->closeBox();
}

bool Host::boxAnswered()
{
    return screen->innermostBox()->window->answered();
}

void Host::answerBox()
{
    screen->innermostBox()->window->answer();
}

bool Host::waitForEvent(std::optional<std::int64_t> sleepMs)
{
    Gamepads::update();
    return SDL_WaitEventTimeout(&event, host::waitTimeout({sleepMs, pads.lookAgainIn()})) == 1;
}

// A pad's buttons belong to no window: they act where the keyboard's keys
// would, in the main window or the box that has it.
bool Host::handleEvent()
{
    const Uint32 windowId = windowOf(event);
    if (windowId == 0) {
        return pads.handle(event, loop);
    }
    if (BoxWindow* box = screen->box(windowId); box != nullptr) {
        box->handle(event);
        return false;
    }
    if (windowId != screen->mainWindow().id()) {
        return false;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        if (asksForFullScreen(event.key.keysym)) {
            screen->mainWindow().toggleFullScreen();
            return false;
        }
        return host::sendToLayer(keyPress(event.key.keysym));
    case SDL_WINDOWEVENT:
        return handleMainWindowEvent(event.window);
    default:
        return false;
    }
}

// Uncovered or restored, the window is painted again, as the platform has the
// program repaint what comes back into view. Made full screen or back, it is
// shown again as the program last drew it: the program's window stays as it was.
bool Host::handleMainWindowEvent(const SDL_WindowEvent& windowEvent)
{
    const HWND shown = headless::mainWindow();
    switch (windowEvent.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return headless::closeWindow(shown);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        screen->mainWindow().presentAll();
        return false;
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

}  // namespace desktop
