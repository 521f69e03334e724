// The layer's picture onto an SDL surface, pixel for pixel at any whole
// scale: each of the layer's pixels a square of scale × scale of the
// surface's, converted to its format, nothing smoothed.
#pragma once

#include <SDL.h>

#include "headless/control.h"

namespace desktop {

// Copies the area of the picture, in the picture's pixels, onto the surface
// whose pixel `origin` shows the picture's top-left one. What falls outside
// the surface is left out. Returns the part of the surface drawn, empty
// (w == 0) for none.
SDL_Rect copyScaled(const headless::ClientSurface& picture, const SDL_Rect& area, SDL_Surface* surface,
                    SDL_Point origin, int scale);

}  // namespace desktop
