#include "host/pad_buttons.h"

#include <array>

namespace host {

namespace {

struct PadAction {
    PadButton button;
    UINT virtualKey;
};

constexpr std::array<PadAction, 12> padActions{{
    {PadButton::dpadLeft, 'S'},            // move left
    {PadButton::dpadRight, 'F'},           // move right
    {PadButton::dpadDown, 'O'},            // one row down
    {PadButton::dpadUp, 'I'},              // drop to the bottom
    {PadButton::a, 'Y'},                   // turn right
    {PadButton::b, 'U'},                   // turn left
    {PadButton::start, VK_PAUSE},          // pause and resume
    {PadButton::back, VK_F3},              // automatic play on and off
    {PadButton::x, VK_F4},                 // one automatic move
    {PadButton::y, VK_F1},                 // help
    {PadButton::leftShoulder, VK_PRIOR},   // slower
    {PadButton::rightShoulder, VK_NEXT},   // faster
}};

}  // namespace

UINT padKey(PadButton button, bool boxOpen)
{
    if (boxOpen && (button == PadButton::a || button == PadButton::start)) {
        return VK_RETURN;
    }
    for (const PadAction& action : padActions) {
        if (action.button == button) {
            return action.virtualKey;
        }
    }
    return 0;
}

bool padButtonRepeats(PadButton button)
{
    return button == PadButton::dpadLeft || button == PadButton::dpadRight || button == PadButton::dpadDown ||
           button == PadButton::dpadUp;
}

}  // namespace host
