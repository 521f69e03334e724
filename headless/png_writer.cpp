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
// zlib header: deflate with a 32 KiB window, no preset dictionary, check bits making it a multiple of 31.
constexpr std::array<std::uint8_t, 2> zlibHeader = {0x78, 0x01};
constexpr std::size_t largestStoredBlock = 0xFFFF;
constexpr std::uint32_t crcPolynomial = 0xEDB88320;
constexpr std::uint32_t adlerModulus = 65521;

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

// Each row starts with its filter type, then red, green and blue of each pixel.
Bytes scanlines(int width, int height, const std::vector<COLORREF>& pixels)
{
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(noFilter);
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = pixels[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
        }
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

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<COLORREF>& pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        return false;
    }
    Bytes file(signature.begin(), signature.end());
    appendChunk(file, "IHDR", header(width, height));
    appendChunk(file, "IDAT", zlibStored(scanlines(width, height, pixels)));
    appendChunk(file, "IEND", Bytes{});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace headless::layer
