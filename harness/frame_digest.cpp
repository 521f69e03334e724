#include "harness/frame_digest.h"

#include <cinttypes>
#include <cstdio>

#include "headless/control.h"

namespace {

constexpr std::uint64_t fnvBasis = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

void mix(std::uint64_t& hash, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte) {
        hash = (hash ^ (value & 0xffu)) * fnvPrime;
        value >>= 8;
    }
}

}  // namespace

std::uint64_t frameDigest(HWND window)
{
    const headless::WindowInfo info = headless::window(window);
    std::uint64_t hash = fnvBasis;
    mix(hash, static_cast<std::uint32_t>(info.clientWidth));
    mix(hash, static_cast<std::uint32_t>(info.clientHeight));
    for (const COLORREF pixel : headless::clientPixels(window)) {
        mix(hash, pixel);
    }
    return hash;
}

std::string frameLine(HWND window)
{
    const headless::WindowInfo info = headless::window(window);
    char line[64];
    std::snprintf(line, sizeof line, "%dx%d %016" PRIx64, info.clientWidth, info.clientHeight, frameDigest(window));
    return line;
}
