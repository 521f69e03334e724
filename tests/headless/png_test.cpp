/*
 * Saves windows as PNG files and takes the bytes apart again with a small decoder of its own. The
 * fixture's save writes a temporary file and returns its contents; readChunks cuts them into
 * chunks, and inflateStored turns the IDAT payload back into rows that can be compared byte by
 * byte. The decoder understands stored deflate blocks only, so a writer that really compressed
 * would fail here. Its checks are EXPECTs, which record a failure and go on, so the loops carry
 * bounds of their own.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The checks are written here from the file format, apart from the writer's own.
std::uint32_t crc32(const Bytes& bytes, std::size_t from, std::size_t length)
{
    // The register starts as all ones and is inverted at the end. Bits go in lowest first, which
    // is why the polynomial 0xEDB88320 is the reflected one and the shift is to the right.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < from + length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
    }
    return ~crc;
}

std::uint32_t adler32(const Bytes& bytes)
{
    // The first sum starts at 1, so an empty input gives 1 and not 0. A single byte 5 makes both
    // sums 6, giving 0x00060006.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::uint32_t bigEndian(const Bytes& bytes, std::size_t at)
{
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 does not
    // fit a signed int. at() throws when fewer than four bytes are left.
    return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
           std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
}

struct Chunk {
    std::string type;
    Bytes data;
};

// Splits the file into chunks, checking each one's length and CRC.
std::vector<Chunk> readChunks(const Bytes& file)
{
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), signature);
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC, four each, with no data, as
    // in IEND.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian(file, at);
        EXPECT_LE(at + 12 + length, file.size());
        // The EXPECT above does not stop the function, so this break keeps the copies below inside
        // the file.
        if (at + 12 + length > file.size()) {
            break;
        }
        Chunk chunk{std::string(file.begin() + at + 4, file.begin() + at + 8),
                    Bytes(file.begin() + at + 8, file.begin() + at + 8 + length)};
        // The CRC covers type and data but not the length field, hence the start at + 4 and the
        // length + 4.
        EXPECT_EQ(bigEndian(file, at + 8 + length), crc32(file, at + 4, length + 4)) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// Undoes a zlib stream made of stored blocks, checking its header and Adler-32.
Bytes inflateStored(const Bytes& stream)
{
    Bytes out;
    EXPECT_EQ(stream.at(0) & 0x0F, 8) << "deflate";
    // The two header bytes read as one big-endian number must divide by 31: 0x7801 is 30721, or 31
    // * 991.
    EXPECT_EQ((stream.at(0) << 8 | stream.at(1)) % 31, 0);
    std::size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= stream.size()) {
        last = (stream[at] & 1) != 0;
        EXPECT_EQ(stream[at] >> 1, 0) << "a stored block";
        // Block lengths are little-endian, unlike the PNG fields, and are followed by their ones'
        // complement, so the two XOR to 0xFFFF.
        const unsigned length = stream[at + 1] | stream[at + 2] << 8;
        const unsigned complement = stream[at + 3] | stream[at + 4] << 8;
        EXPECT_EQ(length ^ complement, 0xFFFFu);
        at += 5;
        // A length that runs past the stream copies only what is there; at then overshoots and the
        // size check after the loop fails.
        out.insert(out.end(), stream.begin() + at, stream.begin() + std::min(at + length, stream.size()));
        at += length;
    }
    EXPECT_TRUE(last);
    EXPECT_EQ(at + 4, stream.size());
    EXPECT_EQ(bigEndian(stream, at), adler32(out));
    return out;
}

class PngTest : public LayerTest {
protected:
    Bytes save(HWND window)
    {
        const std::string path = ::testing::TempDir() + "headless_png_test.png";
        EXPECT_TRUE(headless::savePng(window, path));
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being read as a function
        // declaration.
        Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        return bytes;
    }
};

TEST_F(PngTest, WritesTheClientAreaAsRgbRows)
{
    HWND window = makeWindow(3, 2);
    HDC dc = GetDC(window);
    RECT left{0, 0, 1, 2};
    FillRect(dc, &left, CreateSolidBrush(RGB(10, 20, 30)));
    // Right and bottom are exclusive, so this is the single pixel at 2, 1.
    RECT corner{2, 1, 3, 2};
    FillRect(dc, &corner, CreateSolidBrush(RGB(200, 100, 50)));

    const std::vector<Chunk> chunks = readChunks(save(window));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 3 and height 2 as four bytes each, then bit depth 8, colour type 2 for RGB, and zeros
    // for compression, filter and interlace.
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    // Each row: filter 0, then red, green, blue per pixel; never painted is magenta.
    EXPECT_EQ(inflateStored(chunks[1].data), (Bytes{0, 10, 20, 30, 255, 0, 255, 255, 0, 255,  //
                                                    0, 10, 20, 30, 255, 0, 255, 200, 100, 50}));
}

// The game's window is larger than one stored block holds.
TEST_F(PngTest, LargeClientAreaSpansSeveralBlocks)
{
    HWND window = makeWindow(505, 575, false, WS_CAPTION);
    const std::vector<Chunk> chunks = readChunks(save(window));
    ASSERT_EQ(chunks.size(), 3u);
    // The frame leaves 499 by 550, so a row is 1498 bytes and the image 823900, while a stored
    // block holds at most 65535.
    EXPECT_EQ(inflateStored(chunks[1].data).size(), 550u * (1 + 3 * 499));
}

TEST_F(PngTest, NothingToWriteOrNowhereToWriteItFails)
{
    EXPECT_FALSE(headless::savePng(nullptr, ::testing::TempDir() + "none.png"));
    HWND empty = makeWindow(0, 0);
    EXPECT_FALSE(headless::savePng(empty, ::testing::TempDir() + "empty.png"));
    HWND window = makeWindow(2, 2);
    EXPECT_FALSE(headless::savePng(window, ::testing::TempDir() + "no/such/directory/x.png"));
}

}  // namespace
