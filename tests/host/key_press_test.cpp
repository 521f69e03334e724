/*
 * Checks how a host turns its own key input into what the layer is given: an ordinary key press, a
 * request to close the window, or nothing. The table of presses covers Alt and Ctrl together with
 * a few special keys, and the plain tests cover the functions that map characters and numbers to
 * virtual key codes. Those functions answer 0 for input outside their range, which keyPress in
 * turn takes as no key.
 */
#include "host/key_press.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = host::KeyPress::Kind;

// One press with its modifiers and the kind of action it must become; name becomes part of the
// test's name.
struct PressCase {
    const char* name;
    UINT virtualKey;
    bool alt;
    bool ctrl;
    Kind kind;
};

class KeyPressTest : public ::testing::TestWithParam<PressCase> {};

// Alt alone makes every key a system key; with Ctrl it is an ordinary one.
TEST_P(KeyPressTest, IsWhatThePlatformSends)
{
    const PressCase& press = GetParam();
    const host::KeyPress sent = host::keyPress(press.virtualKey, press.alt, press.ctrl);
    EXPECT_EQ(sent.kind, press.kind);
    // The key code is carried for an ordinary press only; for the other kinds it is 0.
    EXPECT_EQ(sent.virtualKey, press.kind == Kind::keyDown ? press.virtualKey : 0);
}

// F10 is a system key even without Alt. Alt+F4 closes, but with Ctrl held as well F4 is an
// ordinary key again. The names end up in test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPressTest,
    ::testing::Values(PressCase{"letter", 'S', false, false, Kind::keyDown},
                      PressCase{"ctrlLetter", 'S', false, true, Kind::keyDown},
                      PressCase{"altLetter", 'S', true, false, Kind::none},
                      PressCase{"f10", VK_F10, false, false, Kind::none},
                      PressCase{"altF4", VK_F4, true, false, Kind::closeWindow},
                      PressCase{"ctrlAltF4", VK_F4, true, true, Kind::keyDown},
                      PressCase{"noCode", 0, false, false, Kind::none}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(KeyCodesTest, RunsEndWhereThePlatformsDo)
{
    EXPECT_EQ(host::letterKey('a'), 'A');
    EXPECT_EQ(host::letterKey('Z'), 'Z');
    // '@' comes just before 'A' and '{' just after 'z', so these two catch a range that is one too
    // wide.
    EXPECT_EQ(host::letterKey('@'), 0u);
    EXPECT_EQ(host::letterKey('{'), 0u);
    EXPECT_EQ(host::digitKey('0'), '0');
    EXPECT_EQ(host::digitKey('a'), 0u);
    // Function keys count from 1, while the keypad digits below count from 0.
    EXPECT_EQ(host::functionKey(1), static_cast<UINT>(VK_F1));
    EXPECT_EQ(host::functionKey(24), static_cast<UINT>(VK_F24));
    EXPECT_EQ(host::functionKey(0), 0u);
    EXPECT_EQ(host::functionKey(25), 0u);
    EXPECT_EQ(host::keypadDigitKey(9), static_cast<UINT>(VK_NUMPAD0 + 9));
    EXPECT_EQ(host::keypadDigitKey(10), 0u);
}

TEST(KeyCodesTest, ReturnSpaceAndEscapeAnswerABox)
{
    for (const UINT key : {VK_RETURN, VK_SPACE, VK_ESCAPE}) {
        EXPECT_TRUE(host::answersBox(key)) << key;
    }
    // Tab and a letter may well be pressed while a box is open, but they do not answer it.
    for (const UINT key : {static_cast<UINT>('S'), static_cast<UINT>(VK_F1), static_cast<UINT>(VK_TAB)}) {
        EXPECT_FALSE(host::answersBox(key)) << key;
    }
}

}  // namespace
