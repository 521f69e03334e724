#include "desktop/window_icon.h"

#include "resources/icon_image.h"

namespace desktop {

// The icon's pixels are 0x00RRGGBB, which is SDL's RGB888; every pixel is
// opaque, as the icon file's mask leaves them. The size is the icon file's, so
// the window shows what the Windows program's does.
SurfaceHandle makeWindowIcon()
{
    const std::vector<std::uint32_t> pixels = iconRgbPixels(iconFileSize);
    SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormat(0, iconFileSize, iconFileSize, 32, SDL_PIXELFORMAT_RGB888));
    if (icon == nullptr) {
        sdlFailed("make the window icon");
    }
    for (int row = 0; row < iconFileSize; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + row * icon->pitch);
        for (int column = 0; column < iconFileSize; ++column) {
            line[column] = pixels[static_cast<std::size_t>(row) * iconFileSize + column];
        }
    }
    return icon;
}

}  // namespace desktop
