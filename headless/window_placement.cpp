// Showing, moving and sizing windows.
#include <windows.h>

#include "headless/painting.h"
#include "headless/window_table.h"

using namespace headless::layer;

extern "C" {

// Answers whether the window was visible before. A window that becomes
// visible has its whole client area to paint.
BOOL WINAPI ShowWindow(HWND window, int showCommand)
{
    Window* target = findWindow(window);
    if (target == nullptr) {
        return FALSE;
    }
    const bool wasVisible = target->visible;
    target->visible = showCommand != SW_HIDE;
    if (target->visible && !wasVisible) {
        invalidateClientArea(*target);
    }
    return wasVisible ? TRUE : FALSE;
}

// With repaint the whole client area is to be painted again; so it is when
// the size changes along a direction the class redraws on (CS_HREDRAW, CS_VREDRAW).
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    Window* target = findWindow(window);
    if (target == nullptr) {
        return FALSE;
    }
    const SizeChange change = placeWindow(*target, RECT{x, y, x + width, y + height});
    const bool redraw = (change.width && (target->classStyle & CS_HREDRAW) != 0) ||
                        (change.height && (target->classStyle & CS_VREDRAW) != 0);
    if (repaint || redraw) {
        invalidateClientArea(*target);
    }
    return TRUE;
}

}  // extern "C"
