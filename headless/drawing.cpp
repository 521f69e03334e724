// Rectangles and lines on a window's client-area surface.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "headless/device_contexts.h"
#include "headless/gdi_objects.h"
#include "headless/window_table.h"

using namespace headless::layer;

namespace {

// Lines are computed exactly in 64 bits for coordinates up to this size; a line
// reaching further is refused.
constexpr std::int64_t largestCoordinate = std::int64_t{1} << 27;

void plot(const Canvas& canvas, std::int64_t x, std::int64_t y, COLORREF colour)
{
    if (x < canvas.clip.left || x >= canvas.clip.right || y < canvas.clip.top || y >= canvas.clip.bottom) {
        return;
    }
    const std::int64_t index = y * canvas.window->clientWidth + x;
    canvas.window->pixels[static_cast<std::size_t>(index)] = colour;
}

// The line's pixels lie in the box of its first and last visited pixel, since
// both coordinates move one way along it; clipped as plot clips them.
void markLineDrawn(const Canvas& canvas, std::int64_t majorFrom, std::int64_t majorTo, std::int64_t minorFrom,
                   std::int64_t minorTo, bool alongX)
{
    const std::int64_t majorLow = std::min(majorFrom, majorTo);
    const std::int64_t majorHigh = std::max(majorFrom, majorTo) + 1;
    const std::int64_t minorLow = std::min(minorFrom, minorTo);
    const std::int64_t minorHigh = std::max(minorFrom, minorTo) + 1;
    const auto clipped = [](std::int64_t value, LONG low, LONG high) {
        return static_cast<LONG>(std::clamp<std::int64_t>(value, low, high));
    };
    const RECT& clip = canvas.clip;
    markDrawn(*canvas.window,
              RECT{clipped(alongX ? majorLow : minorLow, clip.left, clip.right),
                   clipped(alongX ? minorLow : majorLow, clip.top, clip.bottom),
                   clipped(alongX ? majorHigh : minorHigh, clip.left, clip.right),
                   clipped(alongX ? minorHigh : majorHigh, clip.top, clip.bottom)});
}

bool withinReach(std::int64_t value)
{
    return value >= -largestCoordinate && value <= largestCoordinate;
}

// The pixels from `from` up to, not including, `to`: one per step along the
// longer axis, the other coordinate rounded to the nearest pixel (halves away
// from the start). Only the steps whose long-axis coordinate lies inside the
// clip are visited, so a long line costs no more than a short one.
void drawLine(const Canvas& canvas, POINT from, POINT to, COLORREF colour)
{
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = alongX ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t majorStart = alongX ? from.x : from.y;
    const std::int64_t minorStart = alongX ? from.y : from.x;
    const std::int64_t majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t minorLength = alongX ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t clipLow = alongX ? canvas.clip.left : canvas.clip.top;
    const std::int64_t clipHigh = alongX ? canvas.clip.right - 1 : canvas.clip.bottom - 1;
    // The steps i with clipLow <= majorStart + majorSign * i <= clipHigh.
    std::int64_t first = majorSign > 0 ? clipLow - majorStart : majorStart - clipHigh;
    std::int64_t last = majorSign > 0 ? clipHigh - majorStart : majorStart - clipLow;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, steps - 1);
    // A straight line, as the game's squares have, needs no rounding.
    const auto minorAt = [&](std::int64_t i) {
        return minorLength == 0 ? minorStart : minorStart + minorSign * ((2 * i * minorLength + steps) / (2 * steps));
    };
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + majorSign * i;
        const std::int64_t minor = minorAt(i);
        plot(canvas, alongX ? major : minor, alongX ? minor : major, colour);
    }
    if (first <= last) {
        markLineDrawn(canvas, majorStart + majorSign * first, majorStart + majorSign * last, minorAt(first),
                      minorAt(last), alongX);
    }
}

}  // namespace

extern "C" {

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

// Covers left..right-1 by top..bottom-1, whatever brush the context holds.
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const GdiObject* fill = findGdiObject(brush);
    const Canvas canvas = canvasOf(dc);
    if (rect == nullptr || fill == nullptr || fill->kind != GdiKind::brush || canvas.window == nullptr) {
        return 0;
    }
    if (fill->hollow) {
        return 1;
    }
    const LONG left = std::max(rect->left, canvas.clip.left);
    const LONG top = std::max(rect->top, canvas.clip.top);
    const LONG right = std::min(rect->right, canvas.clip.right);
    const LONG bottom = std::min(rect->bottom, canvas.clip.bottom);
    for (LONG y = top; y < bottom; ++y) {
        auto row = canvas.window->pixels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.window->clientWidth;
        std::fill(row + left, row + std::max(left, right), fill->colour);
    }
    markDrawn(*canvas.window, RECT{left, top, right, bottom});
    return 1;
}

// Draws with the selected pen up to, not including, the end point, which
// becomes the current position.
BOOL WINAPI LineTo(HDC dc, int x, int y)
{
    DeviceContext* context = findDeviceContext(dc);
    if (context == nullptr || !withinReach(x) || !withinReach(y) || !withinReach(context->position.x) ||
        !withinReach(context->position.y)) {
        return FALSE;
    }
    const Canvas canvas = canvasOf(dc);
    if (canvas.window == nullptr) {
        return FALSE;
    }
    const GdiObject* pen = findGdiObject(context->pen);
    if (pen != nullptr && !pen->hollow) {
        drawLine(canvas, context->position, POINT{x, y}, pen->colour);
    }
    context->position = {x, y};
    return TRUE;
}

}  // extern "C"
