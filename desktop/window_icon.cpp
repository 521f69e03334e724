#include "desktop/window_icon.h"

#include "tools/make_icon/icon_image.h"

namespace desktop {

// The icon's colour table holds 0x00RRGGBB entries, which is SDL's RGB888;
// every pixel is opaque, as the icon file's mask leaves them.
SurfaceHandle makeWindowIcon()
{
    const IconImage image = renderIconImage();
    SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormat(0, iconSize, iconSize, 32, SDL_PIXELFORMAT_RGB888));
    if (icon == nullptr) {
        sdlFailed("make the window icon");
    }
    for (int row = 0; row < iconSize; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + row * icon->pitch);
        for (int column = 0; column < iconSize; ++column) {
            line[column] = image.colours[image.pixels[row][column]];
        }
    }
    return icon;
}

}  // namespace desktop
