#include "web/standard_pad.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using host::PadButton;

// The Gamepad API's standard layout, by the place of each button.
TEST(StandardPad, EachNumberIsTheButtonAtItsPlace)
{
    const std::map<int, PadButton> layout{
        {0, PadButton::a},          {1, PadButton::b},          {2, PadButton::x},          {3, PadButton::y},
        {4, PadButton::leftShoulder}, {5, PadButton::rightShoulder}, {8, PadButton::back}, {9, PadButton::start},
        {12, PadButton::dpadUp},    {13, PadButton::dpadDown},  {14, PadButton::dpadLeft},  {15, PadButton::dpadRight},
    };
    // The triggers, the sticks' presses, home, and numbers past the layout or below it send nothing.
    for (int index = -1; index <= 17; ++index) {
        const auto named = layout.find(index);
        EXPECT_EQ(web::padButtonOf(index),
                  named == layout.end() ? std::nullopt : std::optional<PadButton>(named->second))
            << "button " << index;
    }
}

}  // namespace
