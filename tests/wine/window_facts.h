// What the running game and the setup program show, read from their windows.
#pragma once

#include <windows.h>

// Each waits up to timeout milliseconds for what it looks for and returns 0
// when it was found, 1 when not.

// The help box: its owner, whether the main window is visible yet, and its text.
int reportHelpBox(DWORD timeout);
// The visible main window: its outer rectangle and its client area on the screen.
int reportMainWindow(DWORD timeout);
// Asks the main window to close, as its close button does, and waits until it is gone.
int closeMainWindow(DWORD timeout);
// A visible top-level window titled title; the titles of all of them when none is.
int reportTitledWindow(const wchar_t* title, DWORD timeout);
