/*
 * Checks the scaled copy of a picture's area onto an SDL surface, both in the pixels written and
 * in the rectangle reported as drawn. A tiny picture has a letter for each pixel, and the surface
 * is read back as lines of text, so an expected result can be read as a drawing. Each case starts
 * from a blank surface.
 */
#include "desktop/scaled_copy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/sdl_handles.h"

namespace {

// A 3 x 2 picture of pixels named by letter, red holding the letter.
constexpr int pictureWidth = 3;
constexpr int pictureHeight = 2;
// Rows run from the top, pictureWidth pixels each. COLORREF keeps red in its low byte, where the
// surface's format has blue, so a copy that did not convert would read back as dots.
const std::vector<COLORREF> picturePixels{RGB('a', 0, 0), RGB('b', 0, 0), RGB('c', 0, 0),
                                          RGB('d', 0, 0), RGB('e', 0, 0), RGB('f', 0, 0)};

// The surface as text, a row a line: each pixel its letter, '.' where untouched.
std::string surfaceText(SDL_Surface* surface)
{
    std::string text;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            // Rows are pitch bytes apart, which may be more than the pixels take, so the step is
            // made in bytes before the cast to 32-bit pixels.
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
            text += r == 0 ? '.' : static_cast<char>(r);
        }
        text += '\n';
    }
    return text;
}

struct CopyCase {
    const char* name;
    SDL_Rect area;
    SDL_Point origin;
    int scale;
    int surfaceWidth;
    int surfaceHeight;
    const char* shown;
    SDL_Rect drawn;
};

class ScaledCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ScaledCopyTest, EachPixelASquareOfTheScaleClippedToTheSurface)
{
    const CopyCase& copy = GetParam();
    const desktop::SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, copy.surfaceWidth, copy.surfaceHeight, 32, SDL_PIXELFORMAT_RGB888));
    ASSERT_NE(surface, nullptr);
    // Zero red is what surfaceText shows as a dot, so whatever the copy leaves alone stands out.
    SDL_FillRect(surface.get(), nullptr, 0);
    const headless::ClientSurface picture{picturePixels.data(), pictureWidth, pictureHeight};
    const SDL_Rect drawn = desktop::copyScaled(picture, copy.area, surface.get(), copy.origin, copy.scale);
    EXPECT_EQ(surfaceText(surface.get()), copy.shown);
    EXPECT_EQ(std::vector<int>({drawn.x, drawn.y, drawn.w, drawn.h}),
              std::vector<int>({copy.drawn.x, copy.drawn.y, copy.drawn.w, copy.drawn.h}));
}

// The area is in picture pixels, and its place in the picture is kept: in partDoubled column 2
// lands at x = 2 * 2 = 4, not at the origin. In tripledAndClipped 'a' covers x from -2 to 0, so
// one column of it is left, then three of 'b' and two of 'c'. With nothing on the surface, the
// rectangle is all zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledCopyTest,
    ::testing::Values(CopyCase{"ownSize", {0, 0, 3, 2}, {0, 0}, 1, 3, 2, "abc\ndef\n", {0, 0, 3, 2}},
                      CopyCase{"part", {1, 1, 2, 1}, {0, 0}, 1, 3, 2, "...\n.ef\n", {1, 1, 2, 1}},
                      CopyCase{"doubledAndCentred", {0, 0, 3, 2}, {1, 1}, 2, 8, 6,
                               "........\n.aabbcc.\n.aabbcc.\n.ddeeff.\n.ddeeff.\n........\n", {1, 1, 6, 4}},
                      CopyCase{"partDoubled", {2, 0, 1, 2}, {0, 0}, 2, 6, 4, "....cc\n....cc\n....ff\n....ff\n",
                               {4, 0, 2, 4}},
                      CopyCase{"tripledAndClipped", {0, 0, 3, 2}, {-2, -1}, 3, 6, 4,
                               "abbbcc\nabbbcc\ndeeeff\ndeeeff\n", {0, 0, 6, 4}},
                      CopyCase{"offTheSurface", {0, 0, 3, 2}, {10, 0}, 1, 3, 2, "...\n...\n", {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}  // namespace
