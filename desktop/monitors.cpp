/*
 * Works out which monitor a window is on and where something centred on it goes. monitorsOf()
 * settles the list of rectangles, monitorUnder() picks one by distance from the window's centre,
 * and centredOn() places a size on it.
 */
#include "desktop/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace desktop {

namespace {

SDL_Rect unionOf(const std::vector<SDL_Rect>& rectangles)
{
    SDL_Rect whole = rectangles.front();
    for (const SDL_Rect& rectangle : rectangles) {
        SDL_UnionRect(&whole, &rectangle, &whole);
    }
    return whole;
}

bool same(const SDL_Rect& one, const SDL_Rect& other)
{
    return SDL_RectEquals(&one, &other) == SDL_TRUE;
}

// The square of the distance from a point to the nearest pixel of a rectangle.
std::int64_t distanceSquared(const SDL_Point& point, const SDL_Rect& rectangle)
{
    // The last column is x + w - 1: for a monitor at 0, 1920 wide, point 1925 is 6 away. A point
    // within the span gives 0. Squaring in 64 bits keeps large distances from overflowing.
    const std::int64_t dx =
        std::max({0, rectangle.x - point.x, point.x - (rectangle.x + rectangle.w - 1)});
    const std::int64_t dy =
        std::max({0, rectangle.y - point.y, point.y - (rectangle.y + rectangle.h - 1)});
    return dx * dx + dy * dy;
}

}  // namespace

std::vector<SDL_Rect> monitorsOf(const std::vector<SDL_Rect>& displays, const std::vector<SDL_Rect>& heads)
{
    if (displays.size() == 1 && heads.size() > 1 && same(displays.front(), unionOf(heads))) {
        return heads;
    }
    return displays;
}

const SDL_Rect& monitorUnder(const std::vector<SDL_Rect>& monitors, const SDL_Rect& window)
{
    const SDL_Point centre{window.x + window.w / 2, window.y + window.h / 2};
    // The list must not be empty. On a tie the earlier monitor stays.
    const SDL_Rect* nearest = &monitors.front();
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    for (const SDL_Rect& monitor : monitors) {
        const std::int64_t distance = distanceSquared(centre, monitor);
        if (distance < nearestDistance) {
            nearest = &monitor;
            nearestDistance = distance;
        }
    }
    return *nearest;
}

SDL_Point centredOn(const SDL_Rect& monitor, int width, int height)
{
    // A 640 by 480 window on a 1920 by 1080 monitor at (0, 0) goes to (640, 300).
    return SDL_Point{monitor.x + (monitor.w - width) / 2, monitor.y + (monitor.h - height) / 2};
}

}  // namespace desktop
