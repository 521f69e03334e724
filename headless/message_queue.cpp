#include "headless/message_queue.h"

#include <algorithm>
#include <deque>

#include "headless/control.h"
#include "headless/message_boxes.h"
#include "headless/painting.h"
#include "headless/timers.h"
#include "headless/window_table.h"

namespace headless::layer {

namespace {

std::deque<MSG>& posted()
{
    static std::deque<MSG> queue;
    return queue;
}

bool quitPosted = false;
int quitCode = 0;

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, static_cast<DWORD>(now()), POINT{0, 0}};
}

}  // namespace

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    posted().push_back(makeMessage(window, message, wParam, lParam));
}

bool takePostedMessage(MSG& message)
{
    if (posted().empty()) {
        return false;
    }
    message = posted().front();
    posted().pop_front();
    return true;
}

bool takeGeneratedMessage(MSG& message)
{
    if (HWND window = windowNeedingPaint(); window != nullptr) {
        message = makeMessage(window, WM_PAINT, 0, 0);
        return true;
    }
    return takeTimerMessage(message);
}

bool takeQuitMessage(MSG& message)
{
    if (!quitPosted) {
        return false;
    }
    quitPosted = false;
    message = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
    return true;
}

bool anythingToTake()
{
    return !posted().empty() || quitPosted || windowNeedingPaint() != nullptr || timerDueNow();
}

void dispatchWaitingMessages()
{
    MSG message;
    while (takePostedMessage(message) || takeGeneratedMessage(message)) {
        // A key press still waiting when a box opened belongs to the box, as keys go where the focus is.
        const bool keyForBox = message.message == WM_KEYDOWN && message.hwnd == headless::mainWindow() &&
                               giveKeyToBox(static_cast<UINT>(message.wParam));
        if (!keyForBox) {
            DispatchMessageA(&message);
        }
    }
}

void dropMessagesFor(HWND window)
{
    std::erase_if(posted(), [window](const MSG& message) { return message.hwnd == window; });
}

void clearMessageQueue()
{
    posted().clear();
    quitPosted = false;
    quitCode = 0;
}

}  // namespace headless::layer

using namespace headless::layer;

extern "C" {

LRESULT WINAPI DispatchMessageA(const MSG* message)
{
    if (message == nullptr) {
        return 0;
    }
    if (message->message == WM_TIMER && message->lParam != 0) {
        const auto callback = reinterpret_cast<TIMERPROC>(message->lParam);
        callback(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    const Window* window = findWindow(message->hwnd);
    if (window == nullptr) {
        return 0;
    }
    return window->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

// Same thread, so the window procedure runs at once, inside this call.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* target = findWindow(window);
    if (target == nullptr) {
        return 0;
    }
    return target->procedure(window, message, wParam, lParam);
}

// A null window posts to the thread: the message loop gets it, no procedure does.
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && findWindow(window) == nullptr) {
        return FALSE;
    }
    postMessage(window, message, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
}

// Characters are never posted: the game reads only key-downs.
BOOL WINAPI TranslateMessage(const MSG* message)
{
    return message != nullptr && message->message == WM_KEYDOWN ? TRUE : FALSE;
}

// There are no accelerator tables, so no message is ever an accelerator.
int WINAPI TranslateAcceleratorA(HWND, HACCEL, LPMSG)
{
    return 0;
}

}  // extern "C"
