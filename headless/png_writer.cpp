#include "headless/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace headless::layer {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t bitDepth = 8;
constexpr std::uint8_t colourTypeRgb = 2;
constexpr std::uint8_t noFilter = 0;
constexpr std::uint8_t upFilter = 2;
constexpr std::size_t bytesPerPixel = 3;
// zlib header: deflate with a 32 KiB window, no preset dictionary, check bits making it a multiple of 31.
constexpr std::array<std::uint8_t, 2> zlibHeader = {0x78, 0x01};
constexpr std::size_t largestStoredBlock = 0xFFFF;
constexpr std::uint32_t crcPolynomial = 0xEDB88320;
constexpr std::uint32_t adlerModulus = 65521;
constexpr std::uint32_t fixedCodesBlock = 1;
constexpr int endOfBlock = 256;
constexpr std::size_t shortestRepeat = 3;
constexpr std::size_t longestRepeat = 258;
// Repeats of a flat area: the byte before, and the same colour's byte a pixel before.
constexpr std::array<std::size_t, 2> repeatDistances = {1, bytesPerPixel};

// A length symbol's first length and how many extra bits add to it; symbol 257 is the first.
struct LengthCode {
    std::size_t base;
    int extraBits;
};
constexpr std::array<LengthCode, 29> lengthCodes{{
    {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 1}, {13, 1}, {15, 1}, {17, 1},
    {19, 2}, {23, 2}, {27, 2}, {31, 2}, {35, 3}, {43, 3}, {51, 3}, {59, 3}, {67, 4}, {83, 4}, {99, 4},
    {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};
constexpr int firstLengthSymbol = 257;
constexpr int distanceCodeBits = 5;
static_assert(bytesPerPixel <= 4, "distances up to 4 are the distance codes that take no extra bits");

std::uint32_t crc32(const Bytes& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? crcPolynomial : 0);
        }
    }
    return crc ^ 0xFFFFFFFF;
}

std::uint32_t adler32(const Bytes& bytes)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % adlerModulus;
        b = (b + a) % adlerModulus;
    }
    return (b << 16) | a;
}

void appendBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Length, type, data, then the CRC of type and data.
void appendChunk(Bytes& out, const char (&type)[5], const Bytes& data)
{
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), typed.begin(), typed.end());
    appendBigEndian(out, crc32(typed));
}

Bytes header(int width, int height)
{
    Bytes data;
    appendBigEndian(data, static_cast<std::uint32_t>(width));
    appendBigEndian(data, static_cast<std::uint32_t>(height));
    data.insert(data.end(), {bitDepth, colourTypeRgb, 0, 0, 0});  // deflate, adaptive filters, no interlace
    return data;
}

// Each row starts with its filter type, then red, green and blue of each
// pixel; under the Up filter each byte less the one above it, modulo 256.
Bytes scanlines(int width, int height, const std::vector<COLORREF>& pixels, std::uint8_t filter)
{
    const std::size_t rowBytes = bytesPerPixel * static_cast<std::size_t>(width);
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + rowBytes));
    Bytes above(rowBytes, 0);
    Bytes row;
    for (int y = 0; y < height; ++y) {
        row.clear();
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = pixels[static_cast<std::size_t>(y) * width + x];
            row.insert(row.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
        }
        raw.push_back(filter);
        for (std::size_t at = 0; at < rowBytes; ++at) {
            raw.push_back(static_cast<std::uint8_t>(filter == upFilter ? row[at] - above[at] : row[at]));
        }
        above.swap(row);
    }
    return raw;
}

// A zlib stream of stored blocks: each a final flag, its length and the length's complement, then the bytes.
Bytes zlibStored(const Bytes& raw)
{
    Bytes out(zlibHeader.begin(), zlibHeader.end());
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(largestStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    appendBigEndian(out, adler32(raw));
    return out;
}

// Bits filled into each byte from its least significant end, as deflate reads them.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out(out) {}

    void put(std::uint32_t bits, int count)
    {
        for (int bit = 0; bit < count; ++bit) {
            if (used == 0) {
                out.push_back(0);
            }
            out.back() = static_cast<std::uint8_t>(out.back() | ((bits >> bit) & 1) << used);
            used = (used + 1) % 8;
        }
    }

    // A code of the Huffman tables, which goes most significant bit first.
    void putCode(std::uint32_t code, int length)
    {
        for (int bit = length - 1; bit >= 0; --bit) {
            put(code >> bit, 1);
        }
    }

private:
    Bytes& out;
    int used = 0;
};

// A literal byte, the end of the block or a length, in the fixed literal/length code.
void putSymbol(BitWriter& bits, int symbol)
{
    if (symbol < 144) {
        bits.putCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.putCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.putCode(symbol - 256, 7);
    } else {
        bits.putCode(0xC0 + symbol - 280, 8);
    }
}

void putRepeat(BitWriter& bits, std::size_t length, std::size_t distance)
{
    int code = static_cast<int>(lengthCodes.size()) - 1;
    while (lengthCodes[code].base > length) {
        --code;
    }
    putSymbol(bits, firstLengthSymbol + code);
    bits.put(static_cast<std::uint32_t>(length - lengthCodes[code].base), lengthCodes[code].extraBits);
    bits.putCode(static_cast<std::uint32_t>(distance - 1), distanceCodeBits);
}

// How many bytes from at on repeat those distance bytes before them.
std::size_t repeatLength(const Bytes& raw, std::size_t at, std::size_t distance)
{
    std::size_t length = 0;
    if (at >= distance) {
        while (length < longestRepeat && at + length < raw.size() && raw[at + length] == raw[at + length - distance]) {
            ++length;
        }
    }
    return length;
}

// A zlib stream of one block in the fixed codes, each longest repeat taken as it comes.
Bytes zlibFixed(const Bytes& raw)
{
    Bytes out(zlibHeader.begin(), zlibHeader.end());
    BitWriter bits(out);
    bits.put(1, 1);  // the final block
    bits.put(fixedCodesBlock, 2);
    for (std::size_t at = 0; at < raw.size();) {
        std::size_t length = 0;
        std::size_t distance = 0;
        for (const std::size_t candidate : repeatDistances) {
            const std::size_t repeated = repeatLength(raw, at, candidate);
            if (repeated > length) {
                length = repeated;
                distance = candidate;
            }
        }
        if (length >= shortestRepeat) {
            putRepeat(bits, length, distance);
            at += length;
        } else {
            putSymbol(bits, raw[at]);
            ++at;
        }
    }
    putSymbol(bits, endOfBlock);
    appendBigEndian(out, adler32(raw));
    return out;
}

bool writeFile(const std::string& path, int width, int height, const Bytes& imageData)
{
    Bytes file(signature.begin(), signature.end());
    appendChunk(file, "IHDR", header(width, height));
    appendChunk(file, "IDAT", imageData);
    appendChunk(file, "IEND", Bytes{});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

bool fits(int width, int height, const std::vector<COLORREF>& pixels)
{
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels)
{
    return fits(width, height, pixels) &&
           writeFile(path, width, height, zlibStored(scanlines(width, height, pixels, noFilter)));
}

bool writeCompressedPng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels)
{
    return fits(width, height, pixels) &&
           writeFile(path, width, height, zlibFixed(scanlines(width, height, pixels, upFilter)));
}

}  // namespace headless::layer
