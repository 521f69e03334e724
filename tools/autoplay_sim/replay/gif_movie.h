// An animated GIF of a screen, written with giflib as the screen changes.
//
// Each change of the screen becomes one frame that encodes only the rectangle
// that changed; inside it the pixels that stayed are transparent, and the frame
// is left in place for the next to draw over. Every pixel is written in its own
// colour from a fixed colour table, never dithered. A frame lasts as long as the
// screen stayed as it shows, in the game's time, but at least the 20 ms that
// browsers keep (shorter delays they show at 100 ms); the last one 3 s before the
// movie starts again.
#pragma once

#include <windows.h>

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class GifMovie {
public:
    // Writes to fd, which the movie closes when it finishes. A screen holds
    // width x height pixels, row by row, each of them one of the colours (at most 255).
    GifMovie(int fd, int width, int height, const std::vector<COLORREF>& colours);
    ~GifMovie();
    GifMovie(const GifMovie&) = delete;
    GifMovie& operator=(const GifMovie&) = delete;

    // The screen at a moment of the game's time, in milliseconds: a new frame
    // when it differs from the screen before.
    void show(const std::vector<COLORREF>& screen, std::int64_t milliseconds);
    // Writes the last frame and ends the file; "" or the first thing that failed.
    std::string finish();
    bool finished() const;

    int frames() const;
    std::int64_t bytes() const;

private:
    struct Frame {
        int left, top, width, height;
        std::vector<GifPixelType> pixels;
        bool transparent;
        std::int64_t shownAt;
    };
    static int output(GifFileType* gif, const GifByteType* data, int size);
    void writeFrame(Frame& frame, int delayCentiseconds);
    bool flush();
    void fail(const std::string& what);

    int fd;
    int width;
    int height;
    std::unordered_map<COLORREF, GifPixelType> indexOf;
    GifPixelType transparentIndex = 0;
    GifFileType* gif = nullptr;
    std::vector<GifByteType> buffered;
    std::vector<COLORREF> lastScreen;
    Frame pending{};
    bool framePending = false;
    int framesWritten = 0;
    std::int64_t bytesWritten = 0;
    std::string error;
    bool done = false;
};
