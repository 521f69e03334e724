// What the program asks of its resources. The Linux build has none: names are
// recorded so tests can see what was asked for.
#pragma once

#include <windows.h>

#include <string>

namespace headless::layer {

// The name as the program passed it, or "#n" for an integer id made with MAKEINTRESOURCEA.
std::string resourceName(LPCSTR name);
std::string iconName(HICON icon);  // "" for a handle LoadIconA did not give
bool isArrowCursor(HCURSOR cursor);
void clearAcceleratorRequests();

}  // namespace headless::layer
