// A line of pixels as text, to compare a painted picture with the one a test expects.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct NamedColour {
    const char* name;
    COLORREF colour;
};

// The pixels from one end to the other, both included, as runs of named colours
// separated by spaces: a name alone for one pixel, name*count for more, "?" for a
// colour the legend does not name. For instance "light fill*23 black*300".
std::string rowRuns(HWND window, int y, int fromX, int toX, const std::vector<NamedColour>& legend);
std::string columnRuns(HWND window, int x, int fromY, int toY, const std::vector<NamedColour>& legend);
