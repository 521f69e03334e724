#include "tools/make_icon/icon_image.h"

#include "draw/palette.h"

namespace {

constexpr std::uint8_t black = 0;

std::uint32_t rgb(COLORREF colour)
{
    return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

// A slot's three entries follow black in the order fill, light, dark.
std::uint8_t fillIndex(int slot)
{
    return static_cast<std::uint8_t>(1 + 3 * slot);
}

std::uint8_t lightIndex(int slot)
{
    return static_cast<std::uint8_t>(2 + 3 * slot);
}

std::uint8_t darkIndex(int slot)
{
    return static_cast<std::uint8_t>(3 + 3 * slot);
}

std::array<std::uint32_t, iconColours> colourTable()
{
    std::array<std::uint32_t, iconColours> colours{};
    for (int slot = 0; slot < static_cast<int>(iconPieceTypes.size()); ++slot) {
        const PaletteColours& entry = paletteColours[iconPieceTypes[slot]];
        colours[fillIndex(slot)] = rgb(entry.fill);
        colours[lightIndex(slot)] = rgb(entry.light);
        colours[darkIndex(slot)] = rgb(entry.dark);
    }
    return colours;
}

// The game's raised square at a smaller size: light top row and left column,
// dark right column and bottom row, and the last column and row left black as
// the gap to the next square.
std::uint8_t squarePixel(int slot, int x, int y)
{
    const int last = iconSquareSize - 2;
    if (x > last || y > last) {
        return black;
    }
    if (y == 0 || x == 0) {
        return lightIndex(slot);
    }
    if (x == last || y == last) {
        return darkIndex(slot);
    }
    return fillIndex(slot);
}

}  // namespace

IconImage renderIconImage()
{
    IconImage image{};
    image.colours = colourTable();
    for (int row = 0; row < iconSize; ++row) {
        for (int column = 0; column < iconSize; ++column) {
            const char mark = iconPicture[row / iconSquareSize][column / iconSquareSize];
            image.pixels[row][column] =
                mark == '.' ? black : squarePixel(iconTypeSlot(mark), column % iconSquareSize, row % iconSquareSize);
        }
    }
    return image;
}
