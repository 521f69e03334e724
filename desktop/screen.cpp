/*
 * Keeps the open message boxes as a stack over the main window: openBox pushes, closeBox pops and
 * hands the keyboard to whichever window is then on top. An event's window id, from windowOf,
 * finds its box again through box.
 */
#include "desktop/screen.h"

#include <utility>

#include "desktop/gbk_text.h"
#include "host/box_keys.h"

namespace desktop {

Screen::Screen(std::unique_ptr<SdlLibraries> sdl, FontHandle boxFont, const SDL_Rect& screen)
    : libraries(std::move(sdl)), font(std::move(boxFont)), main(SDL_Point{screen.x, screen.y})
{
    headless::setScreenSize(screen.w, screen.h);
    // Events the host has no use for are not queued, so they never wake it.
    for (const Uint32 unused : {SDL_MOUSEMOTION, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_CONTROLLERAXISMOTION}) {
        SDL_EventState(unused, SDL_IGNORE);
    }
}

BoxWindow& Screen::openBox(const headless::MessageBoxRecord& record)
{
    auto window = std::make_unique<BoxWindow>(font.get(), gbkToUtf8(record.caption), gbkToUtf8(record.text));
    const bool owned = host::ownedByMainWindow(record);
    if (owned) {
        window->keepAbove(main.id());
    }
    boxes.push_back(OpenBox{std::move(window), owned});
    // The reference outlives later calls of openBox, since a growing vector moves only the
    // pointers; it ends when this box is closed.
    return *boxes.back().window;
}

void Screen::closeBox()
{
    // A box must be open, as pop_back on an empty vector is undefined. The window is destroyed
    // here, before the focus moves.
    boxes.pop_back();
    if (boxes.empty()) {
        main.takeFocus();
    } else {
        boxes.back().window->takeFocus();
    }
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
        // SDL numbers its windows from 1, so 0 matches no box.
        return 0;
    }
}

}  // namespace desktop
