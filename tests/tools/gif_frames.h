// An animated GIF read back with giflib and played as a viewer shows it: each
// frame drawn over the screen the frames before it left.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ShownFrame {
    std::vector<COLORREF> screen;  // the whole picture once the frame is drawn, row by row
    int delayCentiseconds;
};

struct GifFrames {
    std::string error;  // "" when the file decoded
    int width = 0;
    int height = 0;
    bool loopsForever = false;  // it carries the application extension that repeats it
    std::vector<ShownFrame> frames;
};

GifFrames readGifFrames(const std::string& path);
