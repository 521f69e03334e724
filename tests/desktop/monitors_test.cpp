/*
 * Checks how monitors are chosen from SDL's displays and the Xinerama heads, which monitor a
 * window belongs to, and where a given size lands when centred on one. The two table-driven suites
 * run one body over named rows; the last test is a single worked case. They share two side-by-side
 * 1920 x 1080 rectangles, whose seam is at x = 1920.
 */
#include "desktop/monitors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rects = std::vector<SDL_Rect>;

// SDL_Rect has no operator==, so lists are compared as flat ints, four to a rectangle. A
// difference in order or count still fails.
std::vector<int> numbers(const Rects& rectangles)
{
    std::vector<int> all;
    for (const SDL_Rect& r : rectangles) {
        all.insert(all.end(), {r.x, r.y, r.w, r.h});
    }
    return all;
}

constexpr SDL_Rect left{0, 0, 1920, 1080};
constexpr SDL_Rect right{1920, 0, 1920, 1080};
constexpr SDL_Rect both{0, 0, 3840, 1080};

struct MonitorsCase {
    const char* name;
    Rects displays;
    Rects heads;
    Rects monitors;
};

class MonitorsTest : public ::testing::TestWithParam<MonitorsCase> {};

// The Xinerama heads stand for SDL's one display only where they make it up.
TEST_P(MonitorsTest, AreSdlsDisplaysOrTheHeadsThatMakeUpItsOne)
{
    EXPECT_EQ(numbers(desktop::monitorsOf(GetParam().displays, GetParam().heads)), numbers(GetParam().monitors));
}

// The heads given right to left come back in that order, not sorted by x. In stackedScreens the
// second head reaches past the 1280 x 1024 display, so the display itself is the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorsTest,
    ::testing::Values(MonitorsCase{"oneDisplayMadeOfTwoHeads", {both}, {left, right}, {left, right}},
                      MonitorsCase{"headsGivenRightToLeft", {both}, {right, left}, {right, left}},
                      MonitorsCase{"sdlSeesBoth", {left, right}, {left, right}, {left, right}},
                      MonitorsCase{"noXinerama", {left}, {}, {left}},
                      MonitorsCase{"oneHead", {left}, {left}, {left}},
                      // Xvfb's Xinerama stacks its screens at the origin; SDL reads the first.
                      MonitorsCase{"stackedScreens", {SDL_Rect{0, 0, 1280, 1024}},
                                   {SDL_Rect{0, 0, 1280, 1024}, left}, {SDL_Rect{0, 0, 1280, 1024}}}),
    [](const ::testing::TestParamInfo<MonitorsCase>& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    SDL_Rect window;
    int monitor;  // index into {left, right}
};

class MonitorUnderTest : public ::testing::TestWithParam<WindowCase> {};

// The monitor holding the window's centre, else the nearest.
TEST_P(MonitorUnderTest, HoldsTheWindowsCentreOrIsNearestToIt)
{
    const Rects monitors{left, right};
    // Compares addresses: the result has to refer to an element of the vector passed in, not to an
    // equal copy.
    EXPECT_EQ(&desktop::monitorUnder(monitors, GetParam().window), &monitors[GetParam().monitor]);
}

// The centre's x is x + 499 / 2: 1675 + 249 = 1924 is past the seam, 1500 + 249 = 1749 short of
// it. The last two rows have their centre on neither monitor, so the nearest counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorUnderTest,
    ::testing::Values(WindowCase{"onTheLeft", SDL_Rect{100, 100, 499, 550}, 0},
                      WindowCase{"onTheRight", SDL_Rect{2500, 300, 499, 550}, 1},
                      WindowCase{"acrossTheSeamMostlyRight", SDL_Rect{1675, 100, 499, 550}, 1},
                      WindowCase{"acrossTheSeamMostlyLeft", SDL_Rect{1500, 100, 499, 550}, 0},
                      WindowCase{"belowTheRight", SDL_Rect{3000, 1500, 499, 550}, 1},
                      WindowCase{"leftOfTheLeft", SDL_Rect{-900, 0, 499, 550}, 0}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST(CentredOn, HalfTheSpareRoomInFromTheMonitorsEdges)
{
    const SDL_Point place = desktop::centredOn(right, 346, 185);
    // (1920 - 346) / 2 = 787, added to the monitor's own x; (1080 - 185) / 2 = 447.5 loses its
    // half.
    EXPECT_EQ(std::vector<int>({place.x, place.y}), std::vector<int>({1920 + 787, 447}));
}

}  // namespace
