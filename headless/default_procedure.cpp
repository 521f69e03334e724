// What a window gets for the messages its procedure passes on.
#include <windows.h>

#include "headless/device_contexts.h"
#include "headless/window_table.h"

using namespace headless::layer;

namespace {

// Fills the part of the client area the context reaches with the class brush;
// answers whether the background was erased.
LRESULT eraseBackground(HWND window, HDC dc)
{
    const Window* target = findWindow(window);
    const Canvas canvas = canvasOf(dc);
    if (target == nullptr || target->background == nullptr || canvas.window == nullptr) {
        return 0;
    }
    FillRect(dc, &canvas.clip, target->background);
    return 1;
}

LRESULT paint(HWND window)
{
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
}

}  // namespace

extern "C" {

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return eraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        return paint(window);
    default:
        return 0;
    }
}

}  // extern "C"
