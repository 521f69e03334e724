/*
 * Keeps the device contexts in one table keyed by handle value and works out where each may draw.
 * BeginPaint adds clipped contexts and EndPaint removes them; unclipped ones stay until the whole
 * table is cleared. Drawing calls look up a context for its pen, brush and position, then go
 * through canvasOf to reach the window's pixels.
 */
#include "headless/device_contexts.h"

#include <algorithm>
#include <utility>
#include <unordered_map>

#include "headless/gdi_objects.h"
#include "headless/handle_values.h"
#include "headless/window_table.h"

namespace headless::layer {

namespace {

std::unordered_map<std::uintptr_t, DeviceContext>& contexts()
{
    static std::unordered_map<std::uintptr_t, DeviceContext> table;
    return table;
}

// A new context holds the stock black pen and white brush, at position (0, 0).
HDC addContext(HWND window, bool clipped, const RECT& clip)
{
    const std::uintptr_t value = newHandleValue();
    DeviceContext context{window,
                          clipped,
                          clip,
                          static_cast<HPEN>(GetStockObject(BLACK_PEN)),
                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                          {0, 0}};
    contexts().emplace(value, context);
    return handleFrom<HDC>(value);
}

}  // namespace

HDC createDeviceContext(HWND window)
{
    // The empty rectangle is never read: canvasOf looks at clip only when clipped is set.
    return addContext(window, false, RECT{});
}

HDC createPaintDeviceContext(HWND window, const RECT& paintArea)
{
    return addContext(window, true, paintArea);
}

void releasePaintDeviceContext(HDC dc)
{
    const auto found = contexts().find(valueOf(dc));
    // An unclipped context handed to EndPaint stays in the table, and an unknown or already
    // released handle is ignored.
    if (found != contexts().end() && found->second.clipped) {
        contexts().erase(found);
    }
}

DeviceContext* findDeviceContext(HDC dc)
{
    const auto found = contexts().find(valueOf(dc));
    // The pointer survives later insertions, since unordered_map does not move its elements, but
    // not the release of this context or a clear.
    return found == contexts().end() ? nullptr : &found->second;
}

Canvas canvasOf(HDC dc)
{
    const DeviceContext* context = findDeviceContext(dc);
    Window* window = context == nullptr ? nullptr : findWindow(context->window);
    if (window == nullptr) {
        return {nullptr, RECT{}};
    }
    // Worked out afresh on each call from the current client size. A 200 by 100 client area and a
    // paint area of (150, 50, 260, 90) give (150, 50, 200, 90).
    RECT clip{0, 0, window->clientWidth, window->clientHeight};
    if (context->clipped) {
        clip.left = std::max(clip.left, context->clip.left);
        clip.top = std::max(clip.top, context->clip.top);
        clip.right = std::min(clip.right, context->clip.right);
        clip.bottom = std::min(clip.bottom, context->clip.bottom);
    }
    return {window, clip};
}

void clearDeviceContexts()
{
    contexts().clear();
}

}  // namespace headless::layer

using namespace headless::layer;

extern "C" {

// Answers what was selected before of the same kind, pen or brush.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* context = findDeviceContext(dc);
    const GdiObject* selected = findGdiObject(object);
    if (context == nullptr || selected == nullptr) {
        return nullptr;
    }
    // The kind picks the slot, so selecting a pen leaves the brush alone.
    if (selected->kind == GdiKind::pen) {
        return std::exchange(context->pen, static_cast<HPEN>(object));
    }
    return std::exchange(context->brush, static_cast<HBRUSH>(object));
}

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    DeviceContext* context = findDeviceContext(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = context->position;
    }
    context->position = {x, y};
    return TRUE;
}

}  // extern "C"
