// Creating and destroying windows.
#include <windows.h>

#include "headless/control.h"
#include "headless/device_contexts.h"
#include "headless/message_queue.h"
#include "headless/timers.h"
#include "headless/window_classes.h"
#include "headless/window_table.h"

using namespace headless::layer;

namespace {

// Where and how big a window is made when the program leaves it to the system.
constexpr int defaultX = 32;
constexpr int defaultY = 32;
constexpr int defaultWidth = 640;
constexpr int defaultHeight = 480;

RECT outerRectangle(int x, int y, int width, int height)
{
    if (x == CW_USEDEFAULT) {
        x = defaultX;
        y = defaultY;
    }
    if (width == CW_USEDEFAULT) {
        width = defaultWidth;
        height = defaultHeight;
    }
    return RECT{x, y, x + width, y + height};
}

HWND addWindowOfClass(const RegisteredClass& registered, LPCSTR title, DWORD style, HWND parent, const RECT& outer)
{
    Window& window = addWindow();
    window.exists = true;
    window.className = registered.name;
    window.title = title == nullptr ? "" : title;
    window.style = style;
    window.parent = parent;
    window.procedure = registered.procedure;
    window.classStyle = registered.style;
    window.background = registered.background;
    window.visible = (style & WS_VISIBLE) != 0;
    window.dc = createDeviceContext(window.handle);
    placeWindow(window, outer);
    return window.handle;
}

}  // namespace

extern "C" {

// WM_CREATE reaches the class's procedure inside this call; an answer of -1
// destroys the window again and the call returns null. A creation the test
// made fail, as when the system is out of resources, makes no window at all.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    if (takeCreationFailure()) {
        return nullptr;
    }
    const RegisteredClass* registered = className == nullptr ? nullptr : findClass(className);
    if (registered == nullptr) {
        return nullptr;
    }
    const RECT outer = outerRectangle(x, y, width, height);
    const HWND window = addWindowOfClass(*registered, windowName, style, parent, outer);
    // The main window is known while it is being created, so that keys pressed
    // in a box shown during WM_CREATE find it.
    const bool first = parent == nullptr && headless::mainWindow() == nullptr;
    if (first) {
        setMainWindow(window);
    }
    CREATESTRUCTA create{param, instance, menu, parent, outer.bottom - outer.top, outer.right - outer.left,
                         outer.top, outer.left, static_cast<LONG>(style), windowName, className, exStyle};
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        if (first) {
            setMainWindow(nullptr);
        }
        return nullptr;
    }
    return window;
}

// WM_DESTROY reaches the procedure while the window still exists; afterwards
// its timers are stopped, its posted messages dropped and its contexts draw nothing.
BOOL WINAPI DestroyWindow(HWND window)
{
    Window* target = findWindow(window);
    if (target == nullptr) {
        return FALSE;
    }
    target->visible = false;
    SendMessageA(window, WM_DESTROY, 0, 0);
    if (Window* destroyed = findWindow(window); destroyed != nullptr) {
        destroyed->exists = false;
    }
    stopTimersOf(window);
    dropMessagesFor(window);
    return TRUE;
}

// A null or unknown window has no context to give; the screen cannot be drawn on.
HDC WINAPI GetDC(HWND window)
{
    const Window* target = findWindow(window);
    return target == nullptr ? nullptr : target->dc;
}

}  // extern "C"
