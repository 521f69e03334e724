/*
 * Checks the arithmetic behind the window's size on screen. One suite turns GDK_SCALE and a DPI
 * into a whole scale, and another reads that DPI out of X resource text. A plain test limits the
 * scale to what the display has room for, and a third suite fits the picture to a surface of a
 * given size. The functions are called with plain values, so no X server or window is needed here.
 */
#include "desktop/scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/x11_desktop.h"

namespace {

struct DesktopCase {
    const char* name;
    const char* gdkScale;
    // No value means that no DPI is known, which is different from a low one: 48 still goes
    // through the division.
    std::optional<int> xftDpi;
    int scale;
};

class DesktopScaleTest : public ::testing::TestWithParam<DesktopCase> {};

// GDK_SCALE when it is a scale, else Xft.dpi over 96 rounded down, else 1.
TEST_P(DesktopScaleTest, IsGdkScaleElseXftDpiOver96)
{
    EXPECT_EQ(desktop::desktopScale(GetParam().gdkScale, GetParam().xftDpi), GetParam().scale);
}

// The division drops the fraction: 144 / 96 gives 1 and 240 / 96 gives 2. Its result is held
// between 1 and largestScale, so 48 gives 1 rather than 0. A GDK_SCALE out of range is passed
// over, not clamped: "9" with 96 dpi gives 1. "1.5" is not cut to 1 either; the 192 dpi beside it
// decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopScaleTest,
    ::testing::Values(DesktopCase{"nothing", nullptr, std::nullopt, 1}, DesktopCase{"dpi96", nullptr, 96, 1},
                      DesktopCase{"dpi144", nullptr, 144, 1}, DesktopCase{"dpi192", nullptr, 192, 2},
                      DesktopCase{"dpi240", nullptr, 240, 2}, DesktopCase{"dpi288", nullptr, 288, 3},
                      DesktopCase{"dpiPastTheLargest", nullptr, 9600, desktop::largestScale},
                      DesktopCase{"dpiBelowOne", nullptr, 48, 1}, DesktopCase{"gdkWins", "1", 192, 1},
                      DesktopCase{"gdkTwo", "2", std::nullopt, 2}, DesktopCase{"gdkNotWhole", "1.5", 192, 2},
                      DesktopCase{"gdkZero", "0", std::nullopt, 1}, DesktopCase{"gdkPastTheLargest", "9", 96, 1},
                      DesktopCase{"gdkEmpty", "", 192, 2}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

// The desktop's scale as far as the 505 x 575 window fits the primary display.
TEST(DefaultScale, IsTheDesktopsAsFarAsTheWindowFits)
{
    EXPECT_EQ(desktop::defaultScale(2, SDL_Rect{0, 0, 2560, 1440}), 2);
    EXPECT_EQ(desktop::defaultScale(2, SDL_Rect{0, 0, 3840, 2160}), 2);
    // At 4 the window would be 575 x 4 = 2300 high, over 2160; at 3 it is 1725 and fits.
    EXPECT_EQ(desktop::defaultScale(4, SDL_Rect{0, 0, 3840, 2160}), 3);
    // Height decides here as well: 1150 is over 1080, though 1010 is well within 1920.
    EXPECT_EQ(desktop::defaultScale(2, SDL_Rect{0, 0, 1920, 1080}), 1);
    // Even at 1 the window is higher than 480, but the scale never drops below 1.
    EXPECT_EQ(desktop::defaultScale(1, SDL_Rect{0, 0, 640, 480}), 1);
}

struct SurfaceCase {
    const char* name;
    int width;
    int height;
    // Scale, then the origin's x and y, in the order the test body lists them.
    std::vector<int> scaleAndOrigin;
};

class PictureOnTest : public ::testing::TestWithParam<SurfaceCase> {};

// The 499 x 550 picture at the largest whole scale that fits, centred.
TEST_P(PictureOnTest, LargestWholeScaleCentred)
{
    const desktop::PictureOnSurface picture = desktop::pictureOn(GetParam().width, GetParam().height, 499, 550);
    EXPECT_EQ(std::vector<int>({picture.scale, picture.origin.x, picture.origin.y}), GetParam().scaleAndOrigin);
}

// For fourK the picture at 3 is 1497 x 1650, leaving (3840 - 1497) / 2 = 1171 and (2160 - 1650) /
// 2 = 255. A surface too narrow keeps scale 1 and gets a negative origin: (400 - 499) / 2 = -49,
// rounded towards zero, so both sides are cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureOnTest,
    ::testing::Values(SurfaceCase{"ownSize", 499, 550, {1, 0, 0}}, SurfaceCase{"doubled", 998, 1100, {2, 0, 0}},
                      SurfaceCase{"fullHd", 1920, 1080, {1, 710, 265}},
                      SurfaceCase{"twoAndAHalfK", 2560, 1440, {2, 781, 170}},
                      SurfaceCase{"fourK", 3840, 2160, {3, 1171, 255}},
                      SurfaceCase{"narrowerThanThePicture", 400, 600, {1, -49, 25}}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

struct DpiCase {
    const char* name;
    const char* resources;
    std::optional<int> dpi;
};

class XftDpiTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(XftDpiTest, ReadFromTheResourceManagersText)
{
    EXPECT_EQ(desktop::xftDpi(GetParam().resources), GetParam().dpi);
}

// A fraction is dropped, and a zero or a word counts as no DPI at all, so that the scale falls
// back to its default.
INSTANTIATE_TEST_SUITE_P(
    Cases, XftDpiTest,
    ::testing::Values(DpiCase{"none", nullptr, std::nullopt}, DpiCase{"unset", "Xft.antialias:\t1\n", std::nullopt},
                      DpiCase{"whole", "Xft.antialias:\t1\nXft.dpi:\t192\n", 192},
                      DpiCase{"fraction", "Xft.dpi: 120.4\n", 120}, DpiCase{"wildcard", "*dpi: 144\n", 144},
                      DpiCase{"notANumber", "Xft.dpi: large\n", std::nullopt},
                      DpiCase{"zero", "Xft.dpi: 0\n", std::nullopt}),
    [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.name); });

}  // namespace
