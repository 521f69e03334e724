// The icon's picture drawn at a given size: 16-colour pixels for the icon
// file, or RGB for the window icon, the icon theme and any other host.
#pragma once

#include "resources/icon_picture.h"

#include <array>
#include <cstdint>
#include <vector>

struct IconImage {
    int size;  // pixels across and down
    // Colour table entries as 0x00RRGGBB.
    std::array<std::uint32_t, iconColours> colours;
    // Colour index of every pixel, row by row, top row first.
    std::vector<std::uint8_t> pixels;

    std::uint8_t index(int row, int column) const;
    std::uint32_t rgb(int row, int column) const;
};

// Each square drawn as the game paints one, at size / iconSquares pixels:
// edges one pixel wide at every size, nothing scaled. The size must be one
// that iconSizeIsDrawable() accepts.
IconImage renderIconImage(int size);

// The same picture as 0x00RRGGBB pixels, row by row, top row first.
std::vector<std::uint32_t> iconRgbPixels(int size);
