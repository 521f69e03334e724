/*
 * Gathers what each window has to repaint into a single rectangle and hands it out for painting.
 * While a visible window is invalid, windowNeedingPaint lets the message queue make a WM_PAINT for
 * it. BeginPaint takes the rectangle, marks the window valid and returns a context limited to that
 * area, so a procedure that handles WM_PAINT without it is sent the message again.
 */
#include "headless/painting.h"

#include <algorithm>

#include "headless/control.h"
#include "headless/device_contexts.h"
#include "headless/run_control.h"
#include "headless/window_table.h"

namespace headless::layer {

void invalidateArea(Window& window, const RECT& area)
{
    const RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                       std::min<LONG>(area.right, window.clientWidth),
                       std::min<LONG>(area.bottom, window.clientHeight)};
    // An empty area, or one wholly outside the client area, leaves the flags alone and causes no
    // WM_PAINT.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        return;
    }
    if (!window.invalid) {
        window.invalidArea = clipped;
    } else {
        // The union is a bounding box: (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0, 60, 60),
        // including the pixels between them.
        RECT& united = window.invalidArea;
        united = RECT{std::min(united.left, clipped.left), std::min(united.top, clipped.top),
                      std::max(united.right, clipped.right), std::max(united.bottom, clipped.bottom)};
    }
    window.invalid = true;
    window.eraseNeeded = true;
}

void invalidateClientArea(Window& window)
{
    invalidateArea(window, RECT{0, 0, window.clientWidth, window.clientHeight});
}

HWND windowNeedingPaint()
{
    const Window* window =
        firstWindowWhere([](const Window& each) { return each.exists && each.visible && each.invalid; });
    return window == nullptr ? nullptr : window->handle;
}

}  // namespace headless::layer

namespace headless {

void invalidate(HWND window, const RECT& area)
{
    // The observer gets the area as asked for, unclipped, even when the window is unknown.
    if (RunObserver* observer = layer::runObserver(); observer != nullptr) {
        observer->invalidated(window, area);
    }
    if (layer::Window* target = layer::findWindow(window); target != nullptr) {
        layer::invalidateArea(*target, area);
    }
}

}  // namespace headless

using namespace headless::layer;

extern "C" {

// Validates the invalid area, then has it erased: WM_ERASEBKGND, which the
// default handling answers by filling the area with the class background brush.
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint)
{
    Window* target = findWindow(window);
    if (target == nullptr || paint == nullptr) {
        return nullptr;
    }
    const RECT area = target->invalid ? target->invalidArea : RECT{0, 0, 0, 0};
    const bool erase = target->invalid && target->eraseNeeded;
    // Cleared before WM_ERASEBKGND is sent, so that an area invalidated while erasing or painting
    // waits for the next WM_PAINT instead of being lost.
    target->invalid = false;
    target->eraseNeeded = false;
    HDC dc = createPaintDeviceContext(window, area);
    const bool erased = erase && SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    // TRUE when the procedure answered 0, as the default one does without a background brush:
    // erasing is then left to the painter.
    paint->fErase = erase && !erased ? TRUE : FALSE;
    paint->rcPaint = area;
    return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (paint != nullptr) {
        releasePaintDeviceContext(paint->hdc);
    }
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window)
{
    const Window* target = findWindow(window);
    if (target == nullptr) {
        return FALSE;
    }
    // Sent straight to the procedure, ahead of posted messages. A hidden window keeps its invalid
    // area.
    if (target->visible && target->invalid) {
        SendMessageA(window, WM_PAINT, 0, 0);
    }
    return TRUE;
}

}  // extern "C"
