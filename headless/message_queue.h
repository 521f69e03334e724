// The thread's message queue. Posted messages come first; WM_PAINT and WM_TIMER
// are made on demand, only when nothing is posted, WM_PAINT before WM_TIMER.
#pragma once

#include <windows.h>

namespace headless::layer {

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool takePostedMessage(MSG& message);
bool takeGeneratedMessage(MSG& message);  // a paint, else a timer message
bool takeQuitMessage(MSG& message);       // WM_QUIT once PostQuitMessage was called
bool anythingToTake();

// What a modal loop does: dispatch everything there is to take now, posted,
// paint and timer messages, without letting time pass. The quit flag stays
// for the program's own loop.
void dispatchWaitingMessages();

void dropMessagesFor(HWND window);
void clearMessageQueue();

}  // namespace headless::layer
