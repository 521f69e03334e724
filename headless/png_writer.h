// A PNG file of 8-bit RGB pixels: the image uncompressed, in stored deflate blocks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace headless::layer {

// The pixels row by row, width * height of them; false when the image is
// empty or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels);

}  // namespace headless::layer
