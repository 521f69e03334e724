/*
 * Compares the program's main window with the state kept from the last look and reports the
 * differences. follow updates that state as it goes, so each change is reported once, and the
 * accessors answer from it without asking the layer again.
 */
#include "host/main_window_view.h"

#include "headless/control.h"

namespace host {

MainWindowView::Changes MainWindowView::follow()
{
    Changes changes;
    const HWND main = headless::mainWindow();
    const headless::WindowInfo info = headless::window(main);
    // A different main window also counts as gone: this look resets the view, and a later look
    // makes the new one.
    if (shown != nullptr && (!info.exists || main != shown)) {
        *this = MainWindowView{};
        changes.gone = true;
        return changes;
    }
    // A window that has never been visible is not taken up yet.
    if (!info.exists || (shown == nullptr && !info.visible)) {
        return changes;
    }
    const POINT wanted = headless::clientOrigin(main);
    if (shown == nullptr) {
        // Copying place and size here keeps moved and resized false for a new window. isVisible
        // stays false, so the same look also reports shown.
        shown = main;
        clientOrigin = wanted;
        clientWidth = info.clientWidth;
        clientHeight = info.clientHeight;
        caption = info.title;
        changes.made = true;
    }
    if (wanted.x != clientOrigin.x || wanted.y != clientOrigin.y) {
        clientOrigin = wanted;
        changes.moved = true;
    }
    if (info.clientWidth != clientWidth || info.clientHeight != clientHeight) {
        clientWidth = info.clientWidth;
        clientHeight = info.clientHeight;
        changes.resized = true;
    }
    if (info.visible != isVisible) {
        isVisible = info.visible;
        (isVisible ? changes.shown : changes.hidden) = true;
    }
    // Taken while hidden too, so that nothing drawn then is presented twice.
    const RECT drawn = headless::takeDrawnArea(main);
    if (isVisible) {
        // After these changes the host has no usable earlier picture, so the whole client area
        // replaces the drawn part.
        const bool freshPicture = changes.made || changes.resized || changes.shown;
        changes.drawn = freshPicture ? RECT{0, 0, clientWidth, clientHeight} : drawn;
    }
    return changes;
}

bool MainWindowView::visible() const
{
    return isVisible;
}

POINT MainWindowView::origin() const
{
    return clientOrigin;
}

int MainWindowView::width() const
{
    return clientWidth;
}

int MainWindowView::height() const
{
    return clientHeight;
}

const std::string& MainWindowView::title() const
{
    return caption;
}

HWND MainWindowView::window() const
{
    return shown;
}

}  // namespace host
