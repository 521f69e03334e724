// The program's message loop. When nothing can be returned, the clock runs up
// to the time the script asked for; after that the script is asked for the next event.
#include <windows.h>

#include "headless/message_queue.h"
#include "headless/run_control.h"
#include "headless/timers.h"

using namespace headless::layer;

namespace {

// WM_QUIT comes once no posted message waits, ahead of paint and timer messages.
bool takeNextMessage(MSG& message)
{
    return takePostedMessage(message) || takeQuitMessage(message) || takeGeneratedMessage(message);
}

}  // namespace

extern "C" {

// Every message of the thread is returned: the window and range filters are not applied.
BOOL WINAPI GetMessageA(LPMSG message, HWND, UINT, UINT)
{
    MSG taken{};
    while (!takeNextMessage(taken)) {
        if (!stepClockTowards(idleTarget())) {
            askScriptForEvent();
        }
    }
    if (message != nullptr) {
        *message = taken;
    }
    return taken.message == WM_QUIT ? FALSE : TRUE;
}

}  // extern "C"
