/*
 * Scales the area to surface coordinates, clips it to the surface and draws only what is left,
 * either in one conversion or row by row. Only the surface side is clipped: the area must lie
 * within the picture, and the scale must be at least 1.
 */
#include "desktop/scaled_copy.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace desktop {

namespace {

// COLORREF is 0x00BBGGRR: red in the lowest byte.
constexpr Uint32 pictureFormat = SDL_PIXELFORMAT_XBGR8888;
constexpr int pictureBytesPerPixel = 4;

// Counted in pixels, not bytes, as it is added to a COLORREF pointer.
std::ptrdiff_t pictureOffset(const headless::ClientSurface& picture, int x, int y)
{
    return static_cast<std::ptrdiff_t>(y) * picture.width + x;
}

}  // namespace

SDL_Rect copyScaled(const headless::ClientSurface& picture, const SDL_Rect& area, SDL_Surface* surface,
                    SDL_Point origin, int scale)
{
    const SDL_Rect wanted{origin.x + area.x * scale, origin.y + area.y * scale, area.w * scale, area.h * scale};
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect drawn{};
    if (SDL_IntersectRect(&wanted, &bounds, &drawn) != SDL_TRUE) {
        return SDL_Rect{};
    }
    const int bytesPerPixel = surface->format->BytesPerPixel;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    // A clipped area takes the slower way below even at a scale of 1, since this call converts the
    // area whole and would write outside the surface.
    if (scale == 1 && SDL_RectEquals(&drawn, &wanted) == SDL_TRUE) {
        // The window at its own size, as it mostly is: the area converted in one go.
        SDL_ConvertPixels(area.w, area.h, pictureFormat, picture.pixels + pictureOffset(picture, area.x, area.y),
                          picture.width * pictureBytesPerPixel, surface->format->format,
                          pixels + static_cast<std::ptrdiff_t>(drawn.y) * surface->pitch +
                              static_cast<std::ptrdiff_t>(drawn.x) * bytesPerPixel,
                          surface->pitch);
        return drawn;
    }
    // One row of the area at a time in the surface's format, then each of its
    // pixels repeated across, and the row repeated down.
    std::vector<Uint8> row(static_cast<std::size_t>(area.w) * bytesPerPixel);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        Uint8* to = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                    static_cast<std::ptrdiff_t>(drawn.x) * bytesPerPixel;
        const int pictureY = (y - origin.y) / scale;
        // Only the first surface row of each picture row is converted; the rest copy the row
        // above. With origin.y 10 and a scale of 3, rows 16 to 18 show picture row 2: 16 is
        // converted, 17 and 18 are copied. The first drawn row is converted even in mid-square,
        // because clipping left nothing drawn above it.
        if (y > drawn.y && (y - origin.y) % scale != 0) {
            std::memcpy(to, to - surface->pitch, static_cast<std::size_t>(drawn.w) * bytesPerPixel);
            continue;
        }
        const COLORREF* from = picture.pixels + pictureOffset(picture, area.x, pictureY);
        SDL_ConvertPixels(area.w, 1, pictureFormat, from, area.w * pictureBytesPerPixel, surface->format->format,
                          row.data(), area.w * bytesPerPixel);
        for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
            // An index into the converted row, which begins at area.x. With origin.x 10, area.x 5
            // and a scale of 3, columns 25 to 27 give 5 - 5 = 0, and column 28 gives 1.
            const int pictureX = (x - origin.x) / scale - area.x;
            std::memcpy(to + static_cast<std::ptrdiff_t>(x - drawn.x) * bytesPerPixel,
                        row.data() + static_cast<std::ptrdiff_t>(pictureX) * bytesPerPixel, bytesPerPixel);
        }
    }
    return drawn;
}

}  // namespace desktop
