// The invalid area of each window and the painting that clears it.
#pragma once

#include <windows.h>

namespace headless::layer {

struct Window;

// Adds area, clipped to the client area, to what must be painted and erased.
void invalidateArea(Window& window, const RECT& area);
void invalidateClientArea(Window& window);

// The first visible window, in order of creation, with something to paint.
HWND windowNeedingPaint();

}  // namespace headless::layer
