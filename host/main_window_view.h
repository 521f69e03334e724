// What a host shows of the program's main window. The host makes a window of
// its own the first time the program shows its main window, and from then on
// follows it: shown or hidden, moved, resized, and the picture wherever the
// program drew. One look a time the host is about to wait, so that it shows
// what the program did before it sleeps.
#pragma once

#include <windows.h>

#include <string>

namespace host {

class MainWindowView {
public:
    struct Changes {
        bool made = false;     // make the host's window now, hidden, at origin(), width() x height(), title()
        bool gone = false;     // the program destroyed its window: take the host's away
        bool moved = false;
        bool resized = false;
        bool shown = false;
        bool hidden = false;
        RECT drawn{};          // what to present, empty for nothing; all of it after made, resized or shown
    };

    Changes follow();

    bool visible() const;
    POINT origin() const;  // the client area's top-left pixel on the screen
    int width() const;
    int height() const;
    const std::string& title() const;  // as the program passed it: GBK
    HWND window() const;               // the program's window shown, null while there is none

private:
    HWND shown = nullptr;
    bool isVisible = false;
    POINT clientOrigin{0, 0};
    int clientWidth = 0;
    int clientHeight = 0;
    std::string caption;
};

}  // namespace host
