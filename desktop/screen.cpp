/*
 * Keeps the main window and a stack of message boxes, the newest at the back: openBox pushes,
 * closeBox pops and hands the keyboard to what is then on top. SDL is asked for its displays
 * afresh for each box, while the Xinerama heads stay as they were at start-up. A failure to find
 * the displays ends the program through sdlFailed.
 */
#include "desktop/screen.h"

#include <optional>
#include <utility>

#include "desktop/gbk_text.h"
#include "desktop/monitors.h"
#include "host/box_keys.h"

namespace desktop {

namespace {

SDL_Rect displayBounds(int index)
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(index, &bounds) != 0) {
        sdlFailed("find the screen's size");
    }
    return bounds;
}

SDL_Point topLeft(const SDL_Rect& area)
{
    return SDL_Point{area.x, area.y};
}

}  // namespace

Screen::Screen(std::unique_ptr<SdlLibraries> sdl, FontHandle boxFont, std::vector<SDL_Rect> xineramaHeads,
               int pixelScale)
    : libraries(std::move(sdl)),
      font(std::move(boxFont)),
      heads(std::move(xineramaHeads)),
      scale(pixelScale),
      main(topLeft(monitorsNow(heads).front()), scale)
{
    const SDL_Rect primary = monitorsNow(heads).front();
    // A primary display of 1920 × 1080 at a scale of 2 makes the layer's screen 960 × 540.
    headless::setScreenSize(primary.w / scale, primary.h / scale);
    // Events the host has no use for are not queued, so they never wake it.
    for (const Uint32 unused : {SDL_MOUSEMOTION, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_CONTROLLERAXISMOTION}) {
        SDL_EventState(unused, SDL_IGNORE);
    }
}

BoxWindow& Screen::openBox(const headless::MessageBoxRecord& record)
{
    const bool owned = host::ownedByMainWindow(record);
    const std::vector<SDL_Rect> shownOn = monitorsNow(heads);
    const std::optional<SDL_Rect> owner = owned ? main.shownArea() : std::nullopt;
    // The reference points into shownOn, which therefore has to live until the window is made.
    const SDL_Rect& monitor = owner.has_value() ? monitorUnder(shownOn, *owner) : shownOn.front();
    auto window = std::make_unique<BoxWindow>(font.get(), gbkToUtf8(record.caption), gbkToUtf8(record.text), scale,
                                              monitor);
    if (owned) {
        window->keepAbove(main.id());
    }
    boxes.push_back(OpenBox{std::move(window), owned});
    // Stays good when later boxes make the vector grow, as only the owning pointers move; it ends
    // with closeBox.
    return *boxes.back().window;
}

void Screen::closeBox()
{
    // Needs an open box, as pop_back on an empty vector is undefined. The window is destroyed
    // here, before the focus moves on.
    boxes.pop_back();
    if (boxes.empty()) {
        main.takeFocus();
    } else {
        boxes.back().window->takeFocus();
    }
}

std::vector<SDL_Rect> monitorsNow(const std::vector<SDL_Rect>& heads)
{
    std::vector<SDL_Rect> displays;
    const int count = SDL_GetNumVideoDisplays();
    // Past this test displays holds at least one rectangle, which the callers' front() relies on.
    if (count < 1) {
        sdlFailed("find the screens");
    }
    for (int index = 0; index < count; ++index) {
        displays.push_back(displayBounds(index));
    }
    return monitorsOf(displays, heads);
}

const Screen::OpenBox* Screen::innermostBox() const
{
    return boxes.empty() ? nullptr : &boxes.back();
}

BoxWindow* Screen::box(Uint32 windowId) const
{
    for (const OpenBox& open : boxes) {
        if (open.window->id() == windowId) {
            return open.window.get();
        }
    }
    return nullptr;
}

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

}  // namespace desktop
