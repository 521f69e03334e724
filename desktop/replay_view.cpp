/*
 * Passes the pacer's calls on to the screen and the wall clock, and handles the viewer's own
 * events in viewerClosed. That one waits for an event, lets closes decide whether it ends the
 * replay, and on the way toggles full screen or has drawAgain repaint a window.
 */
#include "desktop/replay_view.h"

#include <cstdio>
#include <utility>

#include "desktop/key_mapping.h"
#include "desktop/real_time.h"

namespace desktop {

ReplayView::ReplayView(std::unique_ptr<Screen> shown) : screen(std::move(shown)) {}

std::int64_t ReplayView::wallNow()
{
    return wallClock();
}

void ReplayView::show()
{
    screen->mainWindow().follow();
}

void ReplayView::openBox(const headless::MessageBoxRecord& box)
{
    screen->openBox(box);
}

void ReplayView::closeBox()
{
    screen->closeBox();
}

void ReplayView::sayInPassing(const std::string& sentence)
{
    std::fprintf(stderr, "qxstakko: %s\n", sentence.c_str());
}

// Takes at most one event a call. False means either that the time ran out or that an event came
// which does not close, so it can come back well before timeoutMs has passed.
bool ReplayView::viewerClosed(int timeoutMs)
{
    SDL_Event event;
    return SDL_WaitEventTimeout(&event, timeoutMs) == 1 && closes(event);
}

bool ReplayView::closes(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        if (asksForFullScreen(event.key.keysym) && event.key.windowID == screen->mainWindow().id()) {
            screen->mainWindow().toggleFullScreen();
        }
        return keyPress(event.key.keysym).kind == host::KeyPress::Kind::closeWindow;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return true;
        }
        drawAgain(event.window);
        return false;
    default:
        return false;
    }
}

void ReplayView::drawAgain(const SDL_WindowEvent& event)
{
    if (event.event != SDL_WINDOWEVENT_EXPOSED && event.event != SDL_WINDOWEVENT_RESTORED &&
        event.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
        return;
    }
    // Boxes and the main window share one id space; an id that matches neither is ignored.
    if (const BoxWindow* box = screen->box(event.windowID); box != nullptr) {
        box->draw();
    } else if (event.windowID == screen->mainWindow().id()) {
        screen->mainWindow().presentAll();
    }
}

}  // namespace desktop
