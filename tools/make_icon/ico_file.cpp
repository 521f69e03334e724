#include "tools/make_icon/ico_file.h"

namespace {

constexpr int directorySize = 6;
constexpr int directoryEntrySize = 16;
constexpr int bitmapHeaderSize = 40;
constexpr int bitsPerPixel = 4;
// Bitmap rows are padded to whole 32-bit words.
constexpr int pixelRowBytes = (iconFileSize * bitsPerPixel + 31) / 32 * 4;
constexpr int maskRowBytes = (iconFileSize + 31) / 32 * 4;
constexpr int imageSize = bitmapHeaderSize + iconColours * 4 + iconFileSize * (pixelRowBytes + maskRowBytes);

void putWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putDoubleWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    putWord(bytes, value & 0xFFFF);
    putWord(bytes, value >> 16);
}

void putDirectory(std::vector<std::uint8_t>& bytes)
{
    putWord(bytes, 0);  // reserved
    putWord(bytes, 1);  // an icon, not a cursor
    putWord(bytes, 1);  // one image
    bytes.push_back(iconFileSize);
    bytes.push_back(iconFileSize);
    bytes.push_back(iconColours);
    bytes.push_back(0);  // reserved
    putWord(bytes, 1);   // planes
    putWord(bytes, bitsPerPixel);
    putDoubleWord(bytes, imageSize);
    putDoubleWord(bytes, directorySize + directoryEntrySize);
}

// An icon's bitmap header counts the pixel rows and the mask rows together,
// hence twice the height.
void putBitmapHeader(std::vector<std::uint8_t>& bytes)
{
    putDoubleWord(bytes, bitmapHeaderSize);
    putDoubleWord(bytes, iconFileSize);
    putDoubleWord(bytes, 2 * iconFileSize);
    putWord(bytes, 1);
    putWord(bytes, bitsPerPixel);
    putDoubleWord(bytes, 0);  // uncompressed
    putDoubleWord(bytes, iconFileSize * (pixelRowBytes + maskRowBytes));
    putDoubleWord(bytes, 0);  // no preferred resolution
    putDoubleWord(bytes, 0);
    putDoubleWord(bytes, iconColours);
    putDoubleWord(bytes, 0);  // every colour is important
}

void putColourTable(std::vector<std::uint8_t>& bytes, const IconImage& image)
{
    for (std::uint32_t colour : image.colours) {
        bytes.push_back(static_cast<std::uint8_t>(colour));        // blue
        bytes.push_back(static_cast<std::uint8_t>(colour >> 8));   // green
        bytes.push_back(static_cast<std::uint8_t>(colour >> 16));  // red
        bytes.push_back(0);
    }
}

// Bitmaps are stored bottom row first; two pixels a byte, the left one in the
// high half.
void putPixels(std::vector<std::uint8_t>& bytes, const IconImage& image)
{
    for (int row = iconFileSize - 1; row >= 0; --row) {
        for (int column = 0; column < iconFileSize; column += 2) {
            bytes.push_back(static_cast<std::uint8_t>(image.index(row, column) << 4 | image.index(row, column + 1)));
        }
    }
}

void putOpaqueMask(std::vector<std::uint8_t>& bytes)
{
    bytes.insert(bytes.end(), iconFileSize * maskRowBytes, 0);
}

}  // namespace

std::vector<std::uint8_t> icoFileBytes(const IconImage& image)
{
    std::vector<std::uint8_t> bytes;
    putDirectory(bytes);
    putBitmapHeader(bytes);
    putColourTable(bytes, image);
    putPixels(bytes, image);
    putOpaqueMask(bytes);
    return bytes;
}
