// The windows' icon, from the same picture as the program's icon file, at the
// sizes window managers and task bars show a window's icon.
#pragma once

#include <vector>

namespace desktop {

// As _NET_WM_ICON holds it: for each size its width, its height, then its
// pixels as 0xAARRGGBB row by row, top row first; one long an item, as Xlib
// passes the items of a 32-bit property.
std::vector<unsigned long> windowIconProperty();

}  // namespace desktop
