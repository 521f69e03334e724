// The bytes of an .ico file holding one image.
#pragma once

#include "resources/icon_image.h"

#include <cstdint>
#include <vector>

// One directory entry and one 4-bit image, iconFileSize pixels across, with its
// colour table, its pixels and an AND mask that leaves every pixel opaque.
std::vector<std::uint8_t> icoFileBytes(const IconImage& image);
