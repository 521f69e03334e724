#include "desktop/window_icon.h"

#include <array>
#include <cstdint>

#include "resources/icon_image.h"

namespace desktop {

namespace {

constexpr std::array<int, 4> windowIconSizes{{16, 32, 48, 64}};

// The icon file's size among them, so that a window manager that shows that
// size shows what the Windows program's title bar does.
constexpr bool windowIconSizesAreRight()
{
    bool iconFileSizeListed = false;
    for (const int size : windowIconSizes) {
        if (!iconSizeIsDrawable(size)) {
            return false;
        }
        iconFileSizeListed = iconFileSizeListed || size == iconFileSize;
    }
    return iconFileSizeListed;
}
static_assert(windowIconSizesAreRight(), "window icon sizes: drawable, the icon file's among them");

// Every pixel is opaque, as the icon file's mask leaves them.
constexpr unsigned long opaque = 0xFF000000UL;

}  // namespace

std::vector<unsigned long> windowIconProperty()
{
    std::vector<unsigned long> property;
    for (const int size : windowIconSizes) {
        property.push_back(static_cast<unsigned long>(size));
        property.push_back(static_cast<unsigned long>(size));
        for (const std::uint32_t rgb : iconRgbPixels(size)) {
            property.push_back(opaque | rgb);
        }
    }
    return property;
}

}  // namespace desktop
