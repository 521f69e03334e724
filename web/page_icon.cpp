#include "web/page_icon.h"

#include <vector>

#include "resources/icon_image.h"
#include "web/page_calls.h"

namespace web {

// The icon file's size, so that the tab shows what the Windows program's icon does.
void setPageIcon()
{
    const std::vector<std::uint32_t> pixels = iconRgbPixels(iconFileSize);
    qx_page_set_icon(pixels.data(), iconFileSize);
}

}  // namespace web
