// A PNG file of 8-bit RGB pixels: the image uncompressed, in stored deflate
// blocks, for the layer's screenshots; or compressed, for files that are shipped.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace headless::layer {

// The pixels row by row, width * height of them; false when the image is
// empty or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels);

// The same picture with each row taken from the one above (PNG's Up filter)
// and deflated with the fixed codes, repeats found a pixel or a byte back:
// a picture of flat areas, as the icon's 512 pixels, shrinks a hundredfold.
bool writeCompressedPng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels);

}  // namespace headless::layer
