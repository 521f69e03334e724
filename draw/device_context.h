// The device context everything is painted on: the main window's, taken once
// when the window is created and kept for the life of the process.
#pragma once

#include <windows.h>

extern HDC windowDc;
void setWindowDc(HDC dc);
