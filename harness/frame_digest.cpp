/*
 * Hashes a picture's width, height and pixels into one number and formats it as text. The window
 * overloads read the client size and pixels from the headless platform and pass them to the
 * picture overloads, so both routes agree on equal contents.
 */
#include "harness/frame_digest.h"

#include <cinttypes>
#include <cstdio>

#include "headless/control.h"

namespace {

constexpr std::uint64_t fnvBasis = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

void mix(std::uint64_t& hash, std::uint32_t value)
{
    // Takes the low byte first, by shifts, so the result does not depend on the machine's byte
    // order.
    for (int byte = 0; byte < 4; ++byte) {
        hash = (hash ^ (value & 0xffu)) * fnvPrime;
        value >>= 8;
    }
}

}  // namespace

std::uint64_t frameDigest(int width, int height, const std::vector<COLORREF>& pixels)
{
    std::uint64_t hash = fnvBasis;
    // The size tells apart pictures with the same pixels in another shape, such as 2x3 and 3x2.
    mix(hash, static_cast<std::uint32_t>(width));
    mix(hash, static_cast<std::uint32_t>(height));
    for (const COLORREF pixel : pixels) {
        mix(hash, pixel);
    }
    return hash;
}

std::uint64_t frameDigest(HWND window)
{
    const headless::WindowInfo info = headless::window(window);
    return frameDigest(info.clientWidth, info.clientHeight, headless::clientPixels(window));
}

std::string frameLine(int width, int height, const std::vector<COLORREF>& pixels)
{
    char line[64];
    std::snprintf(line, sizeof line, "%dx%d %016" PRIx64, width, height, frameDigest(width, height, pixels));
    return line;
}

std::string frameLine(HWND window)
{
    const headless::WindowInfo info = headless::window(window);
    return frameLine(info.clientWidth, info.clientHeight, headless::clientPixels(window));
}
