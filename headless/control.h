// The control API of the headless platform: how a host or a test runs the
// program and what it sees of it. The desktop host, the browser host, the
// simulator and the tests all start the program here (runProgram) and give it
// its clock, its keys, its box answers and its close through these calls; the
// layer's surfaces, windows, timers and boxes are read back through them too.
//
// The layer runs on a virtual clock. Whoever runs the program answers the
// moments it would wait for the user:
//   - onIdle: GetMessageA has nothing to return (no posted message, no paint, no
//     timer due). The handler must produce an event: pressKey, advance,
//     catchUp, closeWindow or invalidate. A handler that produces none ends the
//     run with a diagnostic, since the program would wait forever.
//   - onMessageBox: a message box opens. While its handler runs the box is open:
//     advance and pressKey run the box's own modal loop at once, so timer ticks
//     reach every window and key presses go where the platform sends them. The
//     handler's return value is the button the user chose.
// Outside a GetMessageA idle call (inside a box handler, or with no message loop
// at all) advance and pressKey dispatch what they cause before they return.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace headless {

HINSTANCE programInstance();  // the instance handle the program is started with

// Runs the program from WinMain to its exit, as the platform starts it: with the
// program's instance, no previous instance, an empty command line and shown
// normally. Answers WinMain's exit code. Defined here, in whatever links the
// program, so that WinMain is found among the program's own objects.
inline int runProgram()
{
    // The platform hands WinMain a writable command line; the program never reads it.
    static char noArguments[] = "";
    return WinMain(programInstance(), nullptr, noArguments, SW_SHOWNORMAL);
}

// Brings windows, classes, timers, the queue, boxes, handlers, the clock and the
// screen size back to their state at process start. GDI objects live on, as the
// game creates its palette once during static initialisation.
void reset();

// --- the screen --------------------------------------------------------------
void setScreenSize(int width, int height);  // 1024 x 768 until set

// --- the clock and the user --------------------------------------------------
std::int64_t now();         // virtual milliseconds since reset()
void advance(int ms);       // let time pass; timers due in it fire in order
bool pressKey(UINT virtualKey);  // false when no window can take the key
bool closeWindow(HWND window);   // the close button; false when the window is disabled or gone
void invalidate(HWND window, const RECT& area);  // as when another window uncovers it

void onIdle(std::function<void()> handler);

// --- message boxes -----------------------------------------------------------
struct MessageBoxRecord {
    HWND owner;
    std::string text;     // the bytes passed, unchanged (the game passes GBK)
    std::string caption;  // likewise; a null caption reads as "Error", as on the platform
    UINT flags;
    std::int64_t openedAt;
    std::vector<UINT> keysReceived;  // key presses that went to this box
    int answer;                      // 0 while open
    bool open;
};
// The handler sees the box's record, which stays valid while the box is open.
void onMessageBox(std::function<int(const MessageBoxRecord&)> handler);  // default: IDOK at once
const std::vector<MessageBoxRecord>& messageBoxes();  // every box shown since reset, in order
int openMessageBoxes();

// --- windows -----------------------------------------------------------------
HWND mainWindow();            // the first top-level window created since reset, or null

struct ClassInfo {
    bool registered;
    UINT style;
    WNDPROC procedure;
    std::string iconName;   // the name passed to LoadIconA for the class icon, "" if none
    bool arrowCursor;       // the cursor is the system's IDC_ARROW
    HBRUSH background;
    std::string menuName;
};
ClassInfo windowClass(const std::string& name);
void failNextClassRegistration();

// The next CreateWindowExA answers null before any message is sent.
void failNextWindowCreation();

struct WindowInfo {
    bool exists;     // created and not destroyed
    RECT outer;      // screen coordinates, frame and title bar included
    int clientWidth;
    int clientHeight;
    bool visible;
    bool enabled;    // false while a modal box it owns is open
    DWORD style;
    std::string className;
    std::string title;
};
WindowInfo window(HWND window);

// The client-area pixel at (x, y); outside the client area, or for a window
// that never existed, CLR_INVALID.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF pixel(HWND window, int x, int y);
// The whole client area as pixel() reads it: clientWidth x clientHeight pixels,
// row by row from the top; empty for a window that never existed.
std::vector<COLORREF> clientPixels(HWND window);
// The colour a client area holds where nothing has been drawn since it was made.
constexpr COLORREF neverPainted = RGB(255, 0, 255);
// The client area in place, row by row from the top, as the host presents it;
// valid until the program next resizes or destroys the window. Null pixels for
// a window that never existed.
struct ClientSurface {
    const COLORREF* pixels;
    int width;
    int height;
};
ClientSurface clientSurface(HWND window);
// The part of the client area drawn since the last call, the bounding
// rectangle of every fill and line and all of a new surface; empty
// (left == right) when nothing was drawn. A host presents only that.
RECT takeDrawnArea(HWND window);
// Writes the client area as a PNG for a person to look at.
bool savePng(HWND window, const std::string& path);
// Where the client area's top-left pixel is on the screen: inside the outer
// rectangle by the frame the window's style gives it.
POINT clientOrigin(HWND window);

struct TimerInfo {
    bool running;
    UINT interval;            // as passed to SetTimer
    std::int64_t nextDue;     // virtual time of the next WM_TIMER
    int starts;               // SetTimer calls for this timer since reset
};
TimerInfo timer(HWND window, UINT_PTR id);

// --- real time ----------------------------------------------------------------
// A host that runs the program on the wall clock instead of a script uses these
// in its onIdle and onMessageBox handlers.

// When the next WM_TIMER is due; nothing while no timer runs.
std::optional<std::int64_t> nextTimerDue();
// Sets the clock forward to `time` at once, as real time passes while the
// program is busy: a timer whose due time has come fires once however many of
// its intervals went by, and counts its next due time from `time`. Inside an
// idle call the program's loop takes the ticks; anywhere else they are
// dispatched before this returns. An earlier time leaves the clock as it is.
void catchUp(std::int64_t time);

// Names passed to LoadAcceleratorsA since reset, in order.
const std::vector<std::string>& acceleratorRequests();

// --- watching a run -------------------------------------------------------------
// What gives the program its input, as it comes: each call above that hands the
// program something, told as it is made and before it takes effect, and the
// moments those calls are made in, each idle call's start and end and each box's
// opening and answer. A replay journal is written and checked from these
// (replay/), whatever host makes the calls.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void idleStarted() = 0;
    virtual void idleEnded() = 0;
    // Told as the box opens, before the messages waiting then are dispatched.
    virtual void boxOpened(const MessageBoxRecord& box) = 0;
    // Told once its handler has answered, before the box closes.
    virtual void boxAnswered(const MessageBoxRecord& box, int answer) = 0;
    virtual void keyPressed(UINT virtualKey) = 0;
    virtual void advanced(int ms) = 0;  // as the clock takes it: never below 0
    virtual void caughtUp(std::int64_t time) = 0;
    virtual void windowClosed(HWND window) = 0;
    virtual void invalidated(HWND window, const RECT& area) = 0;
};
// One observer at a time; null for none, as reset() leaves it.
void observeRun(RunObserver* observer);

// Inside an idle call: whether the calls made in it so far give the program
// something to do, so that the call may return without ending the run.
bool idleCallHasEvent();

}  // namespace headless
