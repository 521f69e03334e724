// A window's client area as one number: two runs that showed the same picture
// have the same digest, and a digest is what a journal's final frame is kept as.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// FNV-1a over the size and every pixel, 64 bits.
std::uint64_t frameDigest(HWND window);
// The same of a picture of width x height pixels, row by row from the top: a
// frame read back from a movie, say.
std::uint64_t frameDigest(int width, int height, const std::vector<COLORREF>& pixels);
// "WIDTHxHEIGHT DIGEST", the digest in 16 hexadecimal digits: a .frame file's line.
std::string frameLine(HWND window);
std::string frameLine(int width, int height, const std::vector<COLORREF>& pixels);
