// How many of the desktop's pixels show one of the game's, each way. The game
// keeps its own coordinates whatever the scale: the layer's screen is the
// primary display divided by the scale, and the host draws each of the
// layer's pixels as a square of scale × scale, as the platform shows a
// program that knows nothing of a screen's resolution on a screen of 200 %.
#pragma once

#include <SDL.h>

#include <optional>

namespace desktop {

constexpr int smallestScale = 1;
constexpr int largestScale = 8;
// The resolution for text of a screen at a scale of 1.
constexpr int dotsPerInchAtScaleOne = 96;

// The desktop's own whole scale: GDK_SCALE where it is a whole number within
// the scales, else Xft.dpi over 96, rounded down (192 and over giving 2),
// else 1.
int desktopScale(const char* gdkScale, std::optional<int> xftDpi);

// The scale the window opens at when the command line names none: the
// desktop's, but no larger than lets the window and its frame fit on the
// primary display, and never below 1.
int defaultScale(int desktop, const SDL_Rect& primary);

// Where the game's picture of the size stands on a surface: the largest whole
// scale at which it fits, at least 1, and its top-left corner, centred.
struct PictureOnSurface {
    int scale;
    SDL_Point origin;
};
PictureOnSurface pictureOn(int surfaceWidth, int surfaceHeight, int width, int height);

}  // namespace desktop
