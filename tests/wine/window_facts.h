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
// A page of a wizard: a visible top-level window titled title (spaces at
// the end of its title aside) that shows
// text in a window inside it, such as the page's heading. When there is none,
// the titles of the visible windows, and the texts of the one titled title.
int reportPage(const wchar_t* title, const wchar_t* text, DWORD timeout);
