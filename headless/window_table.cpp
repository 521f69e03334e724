/*
 * Keeps one table of window records for the whole process, with the main window's handle and a
 * flag that makes one creation fail. A new record has exists false, so findWindow skips it until
 * that is set, while findWindowRecord finds it at once. placeWindow derives the client size and
 * surface from the outer rectangle, and markDrawn widens the drawn area from there. Records leave
 * the table only through clearWindows, which ends every Window pointer and reference handed out.
 */
#include "headless/window_table.h"

#include <algorithm>
#include <map>
#include <utility>

#include "headless/control.h"
#include "headless/handle_values.h"

namespace headless::layer {

namespace {

// The frame of a window with a title bar and no sizing border.
constexpr int frameSide = 3;
constexpr int frameBottom = 3;
constexpr int frameTop = 22;

// Keyed by handle value, which grows with every window, so the order of the
// map is the order of creation. Map nodes stay put, so a Window& held across
// a window procedure call stays valid while other windows are created.
std::map<std::uintptr_t, Window>& windows()
{
    static std::map<std::uintptr_t, Window> table;
    return table;
}

HWND mainWindowHandle = nullptr;
bool failNextCreation = false;

bool hasCaption(DWORD style)
{
    // The constant has two bits set, so a style with just one of them counts as having no title
    // bar.
    return (style & WS_CAPTION) == WS_CAPTION;
}

}  // namespace

Window& addWindow()
{
    const std::uintptr_t value = newHandleValue();
    Window& window = windows()[value];
    window.handle = handleFrom<HWND>(value);
    return window;
}

Window* findWindowRecord(HWND handle)
{
    const auto found = windows().find(valueOf(handle));
    return found == windows().end() ? nullptr : &found->second;
}

Window* findWindow(HWND handle)
{
    Window* window = findWindowRecord(handle);
    return window != nullptr && window->exists ? window : nullptr;
}

Window* firstWindowWhere(const std::function<bool(const Window&)>& test)
{
    // Records whose exists is false are offered too, so a test that wants live windows must check
    // that itself.
    for (auto& [value, window] : windows()) {
        if (test(window)) {
            return &window;
        }
    }
    return nullptr;
}

SizeChange placeWindow(Window& window, const RECT& outer)
{
    window.outer = outer;
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    // With a title bar, an outer size of 206 by 125 leaves a client area of 200 by 100.
    if (hasCaption(window.style)) {
        width -= 2 * frameSide;
        height -= frameTop + frameBottom;
    }
    // An outer rectangle smaller than its frame would give a negative size, which the casts to
    // size_t below would turn into a huge one.
    width = width > 0 ? width : 0;
    height = height > 0 ? height : 0;
    const SizeChange change{width != window.clientWidth, height != window.clientHeight};
    // A mere move keeps the pixels and the drawn area.
    if (change.width || change.height || window.pixels.empty()) {
        window.clientWidth = width;
        window.clientHeight = height;
        window.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), neverPainted);
        window.drawn = RECT{0, 0, width, height};
    }
    return change;
}

void markDrawn(Window& window, const RECT& area)
{
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    RECT& drawn = window.drawn;
    // An empty rectangle is replaced, not joined: joining {0,0,0,0} with {10,10,20,20} would give
    // {0,0,20,20}.
    if (drawn.left >= drawn.right || drawn.top >= drawn.bottom) {
        drawn = area;
        return;
    }
    drawn = RECT{std::min(drawn.left, area.left), std::min(drawn.top, area.top), std::max(drawn.right, area.right),
                 std::max(drawn.bottom, area.bottom)};
}

void setMainWindow(HWND handle)
{
    mainWindowHandle = handle;
}

bool takeCreationFailure()
{
    // Reading the flag clears it, so one request fails one creation.
    return std::exchange(failNextCreation, false);
}

void clearWindows()
{
    windows().clear();
    mainWindowHandle = nullptr;
    failNextCreation = false;
}

}  // namespace headless::layer

namespace headless {

HWND mainWindow()
{
    return layer::mainWindowHandle;
}

void failNextWindowCreation()
{
    layer::failNextCreation = true;
}

POINT clientOrigin(HWND window)
{
    const layer::Window* record = layer::findWindowRecord(window);
    if (record == nullptr) {
        return POINT{0, 0};
    }
    const bool framed = layer::hasCaption(record->style);
    return POINT{record->outer.left + (framed ? layer::frameSide : 0),
                 record->outer.top + (framed ? layer::frameTop : 0)};
}

}  // namespace headless
