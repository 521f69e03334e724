#include "web/standard_pad.h"

#include <array>

namespace web {

namespace {

struct StandardButton {
    int index;
    host::PadButton button;
};

// The standard layout's numbers: the four face buttons bottom, right, left and
// top, the shoulders, the triggers (6 and 7), back and start, the sticks'
// presses (10 and 11), the D-pad up, down, left and right, and home (16).
constexpr std::array<StandardButton, 12> standardButtons{{
    {0, host::PadButton::a},
    {1, host::PadButton::b},
    {2, host::PadButton::x},
    {3, host::PadButton::y},
    {4, host::PadButton::leftShoulder},
    {5, host::PadButton::rightShoulder},
    {8, host::PadButton::back},
    {9, host::PadButton::start},
    {12, host::PadButton::dpadUp},
    {13, host::PadButton::dpadDown},
    {14, host::PadButton::dpadLeft},
    {15, host::PadButton::dpadRight},
}};

}  // namespace

std::optional<host::PadButton> padButtonOf(int standardIndex)
{
    for (const StandardButton& standard : standardButtons) {
        if (standard.index == standardIndex) {
            return standard.button;
        }
    }
    return std::nullopt;
}

}  // namespace web
