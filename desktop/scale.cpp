/*
 * Works out whole scales by integer division, so that a part of a step is always rounded down and
 * the result then held to at least 1.
 */
#include "desktop/scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "app/dimensions.h"

namespace desktop {

namespace {

// The whole text must be the number: "2" passes, while "2.5" stops at the point, and an empty text
// or "+2" has no number to from_chars. A refused text leaves desktopScale to go on to the
// resolution.
std::optional<int> wholeScale(const char* text)
{
    int scale = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, scale);
    if (error != std::errc{} || stop != end || scale < smallestScale || scale > largestScale) {
        return std::nullopt;
    }
    return scale;
}

}  // namespace

int desktopScale(const char* gdkScale, std::optional<int> xftDpi)
{
    if (gdkScale != nullptr) {
        if (const std::optional<int> scale = wholeScale(gdkScale)) {
            return *scale;
        }
    }
    if (xftDpi.has_value()) {
        // 144 / 96 gives 1, and 72 / 96 gives 0, which the clamp raises to 1.
        return std::clamp(*xftDpi / dotsPerInchAtScaleOne, smallestScale, largestScale);
    }
    return smallestScale;
}

int defaultScale(int desktop, const SDL_Rect& primary)
{
    const int fitting = std::min(primary.w / windowWidth, primary.h / windowHeight);
    return std::max(smallestScale, std::min(desktop, fitting));
}

// A 400 × 300 picture on 1000 × 700 gets the scale min(2, 2) = 2 and the origin (100, 50). On a
// surface smaller than the picture the scale stays 1 and the origin goes negative, cutting both
// sides alike. Width and height must not be 0.
PictureOnSurface pictureOn(int surfaceWidth, int surfaceHeight, int width, int height)
{
    const int scale = std::max(1, std::min(surfaceWidth / width, surfaceHeight / height));
    return PictureOnSurface{scale, SDL_Point{(surfaceWidth - width * scale) / 2, (surfaceHeight - height * scale) / 2}};
}

}  // namespace desktop
