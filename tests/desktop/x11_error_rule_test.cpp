#include "desktop/x11_error_rule.h"

#include <gtest/gtest.h>
// After the test framework, which has a type of the name that this header defines as a macro.
#include <X11/X.h>

namespace {

constexpr unsigned long destroyedWindow = 0x1a00005;
constexpr unsigned long liveWindow = 0x1a00009;

struct ErrorCase {
    const char* name;
    int errorCode;
    unsigned long resource;
    bool ignored;
};

class XErrorRuleTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XErrorRuleTest, OnlyAWindowTheProgramDestroyedIsForgiven)
{
    desktop::DestroyedWindows destroyed;
    destroyed.add(0x1a00001);
    destroyed.add(destroyedWindow);
    EXPECT_EQ(desktop::xErrorIgnored(GetParam().errorCode, GetParam().resource, destroyed), GetParam().ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, XErrorRuleTest,
    ::testing::Values(
        // As when SDL's wake-up reaches a box just closed (X_SendEvent), or a picture a window just gone.
        ErrorCase{"badWindowDestroyed", BadWindow, destroyedWindow, true},
        ErrorCase{"badDrawableDestroyed", BadDrawable, destroyedWindow, true},
        // A window still there, or one never made: something is wrong.
        ErrorCase{"badWindowLive", BadWindow, liveWindow, false},
        ErrorCase{"badDrawableLive", BadDrawable, liveWindow, false},
        // Other errors whatever they name.
        ErrorCase{"badValue", BadValue, destroyedWindow, false},
        ErrorCase{"badMatch", BadMatch, destroyedWindow, false},
        ErrorCase{"badAccess", BadAccess, destroyedWindow, false},
        ErrorCase{"badAlloc", BadAlloc, 0, false}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The list keeps the windows destroyed last, however many went before.
TEST(DestroyedWindowsTest, RemembersTheMostRecentOnly)
{
    desktop::DestroyedWindows destroyed;
    constexpr unsigned long first = 0x1a00001;
    for (unsigned long window = first; window <= first + desktop::DestroyedWindows::remembered; ++window) {
        destroyed.add(window);
    }
    EXPECT_FALSE(destroyed.contains(first));
    EXPECT_TRUE(destroyed.contains(first + 1));
    EXPECT_TRUE(destroyed.contains(first + desktop::DestroyedWindows::remembered));
    EXPECT_FALSE(destroyed.contains(0));
}

}  // namespace
