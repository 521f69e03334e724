#include "web/page_icon.h"

#include <vector>

#include "tools/make_icon/icon_image.h"
#include "web/page_calls.h"

namespace web {

void setPageIcon()
{
    const IconImage image = renderIconImage();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(iconSize * iconSize);
    for (const auto& row : image.pixels) {
        for (const std::uint8_t colour : row) {
            pixels.push_back(image.colours[colour]);
        }
    }
    qx_page_set_icon(pixels.data(), iconSize);
}

}  // namespace web
