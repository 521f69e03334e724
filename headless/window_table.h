// Every window created since reset, the destroyed ones included: their last
// picture stays readable for the tests that look at a finished run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace headless::layer {

struct Window {
    HWND handle = nullptr;
    bool exists = false;
    std::string className;
    std::string title;
    DWORD style = 0;
    HWND parent = nullptr;
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    HBRUSH background = nullptr;
    RECT outer{};
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<COLORREF> pixels;  // the client area, row by row
    bool visible = false;
    int disabledBy = 0;  // open message boxes it owns
    bool invalid = false;
    RECT invalidArea{};  // client coordinates; meaningful while invalid
    bool eraseNeeded = false;
    HDC dc = nullptr;  // the one GetDC answers
    RECT drawn{};      // client coordinates drawn since a host last looked; empty when none
};

Window& addWindow();
Window* findWindow(HWND handle);        // null unless the window exists
Window* findWindowRecord(HWND handle);  // destroyed windows too
Window* firstWindowWhere(const std::function<bool(const Window&)>& test);  // in order of creation

// Sets the outer rectangle and the client size it leaves. A new client size
// gets a new surface that has never been painted. Answers whether the width
// or the height changed.
struct SizeChange {
    bool width;
    bool height;
};
SizeChange placeWindow(Window& window, const RECT& outer);

// Adds area, already inside the client area, to what was drawn since a host last looked.
void markDrawn(Window& window, const RECT& area);

void setMainWindow(HWND handle);
// Whether a test asked for the next window creation to fail; asking answers it.
bool takeCreationFailure();
void clearWindows();

}  // namespace headless::layer
