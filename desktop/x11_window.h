// The X window under an SDL window, for what SDL does not tell the X server
// itself.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

namespace desktop {

struct X11Window {
    Display* display;  // the connection SDL made the window on
    Window window;
};

// Nothing on another video driver.
std::optional<X11Window> x11WindowOf(SDL_Window* window);

}  // namespace desktop
