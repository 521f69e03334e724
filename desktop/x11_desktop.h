// What the host reads of the X display itself, on a connection of its own,
// before SDL starts on it: the Xinerama heads, which SDL does not read where
// the server has no RandR, and the desktop's resolution for text, Xft.dpi,
// which desktops set to 192 for a scale of 200 %.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>
#include <vector>

namespace desktop {

struct X11Desktop {
    std::vector<SDL_Rect> heads;  // none without Xinerama
    std::optional<int> dpi;       // none where the resources do not set it
};

X11Desktop readX11Desktop(Display* connection);

// Xft.dpi in the text of the resource manager's property, as a whole number
// of dots an inch; none when the text does not set it to a number above 0.
std::optional<int> xftDpi(const char* resources);

}  // namespace desktop
