// The icon's picture as 16-colour pixels.
#pragma once

#include "tools/make_icon/icon_picture.h"

#include <array>
#include <cstdint>

struct IconImage {
    // Colour table entries as 0x00RRGGBB.
    std::array<std::uint32_t, iconColours> colours;
    // Colour index of every pixel, [row][column], top row first.
    std::array<std::array<std::uint8_t, iconSize>, iconSize> pixels;
};

IconImage renderIconImage();
