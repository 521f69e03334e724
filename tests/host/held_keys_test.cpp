/*
 * Checks the auto-repeat of held keys by passing in made-up times in milliseconds, so no test
 * waits.
 */
#include "host/held_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using host::HeldKeys;
using Keys = std::vector<UINT>;

TEST(HeldKeys, RepeatFirstAfterTheDelayThenAtTheRate)
{
    HeldKeys held;
    EXPECT_EQ(held.sleepFor(0), std::nullopt);
    held.press('S', 1000);
    EXPECT_EQ(held.sleepFor(1000), HeldKeys::firstRepeatMs);
    // The first repeat comes 250 ms after the press at 1000 and later ones 50 ms apart; each is
    // due on the exact millisecond, not one before.
    EXPECT_EQ(held.takeRepeats(1249), Keys{});
    EXPECT_EQ(held.takeRepeats(1250), Keys{'S'});
    EXPECT_EQ(held.sleepFor(1250), HeldKeys::repeatMs);
    EXPECT_EQ(held.takeRepeats(1299), Keys{});
    EXPECT_EQ(held.takeRepeats(1300), Keys{'S'});
    held.release('S');
    EXPECT_EQ(held.takeRepeats(5000), Keys{});
    EXPECT_EQ(held.sleepFor(5000), std::nullopt);
}

// A host busy past several repeats sends one; the next counts from then.
TEST(HeldKeys, LateLookGivesOneRepeat)
{
    HeldKeys held;
    held.press('F', 0);
    EXPECT_EQ(held.takeRepeats(1000), Keys{'F'});
    EXPECT_EQ(held.sleepFor(1000), HeldKeys::repeatMs);
    // The next repeat was due at 1050, so at 2000 the wait is 0 and not negative.
    EXPECT_EQ(held.sleepFor(2000), 0);
}

TEST(HeldKeys, EachKeyKeepsItsOwnTimeAndAPressAgainRestartsIt)
{
    HeldKeys held;
    held.press('S', 0);
    held.press('O', 100);
    EXPECT_EQ(held.takeRepeats(250), Keys{'S'});
    EXPECT_EQ(held.sleepFor(250), HeldKeys::repeatMs);
    // Pressing S again drops its repeat due at 300 and starts the long delay afresh, until 510. O,
    // pressed at 100, keeps its own time and repeats at 350.
    held.press('S', 260);
    EXPECT_EQ(held.takeRepeats(350), Keys{'O'});
    EXPECT_EQ(held.takeRepeats(510), (Keys{'O', 'S'}));
    held.releaseAll();
    EXPECT_EQ(held.sleepFor(600), std::nullopt);
}

}  // namespace
