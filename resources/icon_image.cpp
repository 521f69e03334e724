#include "resources/icon_image.h"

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

// The game's raised square at the icon's square size: light top row and left column,
// dark right column and bottom row, and the last column and row left black as
// the gap to the next square.
std::uint8_t squarePixel(int slot, int squareSize, int x, int y)
{
    const int last = squareSize - 2;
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

std::uint8_t IconImage::index(int row, int column) const
{
    return pixels[static_cast<std::size_t>(row) * size + column];
}

std::uint32_t IconImage::rgb(int row, int column) const
{
    return colours[index(row, column)];
}

IconImage renderIconImage(int size)
{
    const int squareSize = size / iconSquares;
    IconImage image{size, colourTable(), std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size, black)};
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const char mark = iconPicture[row / squareSize][column / squareSize];
            if (mark != '.') {
                image.pixels[static_cast<std::size_t>(row) * size + column] =
                    squarePixel(iconTypeSlot(mark), squareSize, column % squareSize, row % squareSize);
            }
        }
    }
    return image;
}

std::vector<std::uint32_t> iconRgbPixels(int size)
{
    const IconImage image = renderIconImage(size);
    std::vector<std::uint32_t> rgb;
    rgb.reserve(image.pixels.size());
    for (const std::uint8_t index : image.pixels) {
        rgb.push_back(image.colours[index]);
    }
    return rgb;
}
