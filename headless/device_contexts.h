// Device contexts: the window's own one from GetDC and the short-lived ones of
// BeginPaint, which only reach the area being painted.
#pragma once

#include <windows.h>

namespace headless::layer {

struct Window;

struct DeviceContext {
    HWND window;
    bool clipped;  // a BeginPaint context: drawing stays inside clip
    RECT clip;
    HPEN pen;
    HBRUSH brush;
    POINT position;
};

HDC createDeviceContext(HWND window);
HDC createPaintDeviceContext(HWND window, const RECT& paintArea);
void releasePaintDeviceContext(HDC dc);
DeviceContext* findDeviceContext(HDC dc);

// Where a context can draw: its window's surface and the part of the client
// area it reaches. Null for a null or unknown context, or one whose window is gone.
struct Canvas {
    Window* window;
    RECT clip;
};
Canvas canvasOf(HDC dc);

void clearDeviceContexts();

}  // namespace headless::layer
