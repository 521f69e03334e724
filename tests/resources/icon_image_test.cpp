#include <gtest/gtest.h>

#include <string>

#include "draw/cell.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "draw/palette.h"
#include "resources/icon_image.h"
#include "tests/support/board_window_test.h"

namespace {

using IconImageTest = BoardWindowTest;

// The icon's picture painted by the game's own square painter, at squares of
// size / iconSquares pixels, on black.
void paintWithTheGame(int size)
{
    RECT area;
    SetRect(&area, 0, 0, size, size);
    FillRect(windowDc, &area, backgroundBrush);
    cellWidth = size / iconSquares;
    cellHeight = size / iconSquares;
    for (int row = 0; row < iconSquares; ++row) {
        for (int column = 0; column < iconSquares; ++column) {
            const char mark = iconPicture[row][column];
            if (mark != '.') {
                Cell cell;
                cell.setColour(mark - '0');
                cell.setPosition({row * cellHeight, column * cellWidth});
                cell.paint(true);
            }
        }
    }
}

std::uint32_t rgbOf(COLORREF colour)
{
    return std::uint32_t{GetRValue(colour)} << 16 | std::uint32_t{GetGValue(colour)} << 8 | GetBValue(colour);
}

// At every size, down to the smallest theme icon, each pixel is the one the
// game would paint: edges one pixel wide, nothing scaled.
TEST_F(IconImageTest, EverySizeIsThePictureAsTheGamePaintsItsSquares)
{
    std::vector<int> sizes(iconThemeSizes.begin(), iconThemeSizes.end());
    sizes.push_back(iconFileSize);
    for (const int size : sizes) {
        SCOPED_TRACE(std::to_string(size) + " px");
        paintWithTheGame(size);
        const std::vector<std::uint32_t> drawn = iconRgbPixels(size);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(size) * size);
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                differing += drawn[static_cast<std::size_t>(y) * size + x] != rgbOf(pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
