#include "web/dom_keys.h"

#include <gtest/gtest.h>

namespace {

struct DomKey {
    const char* name;
    const char* key;
    const char* code;
    UINT virtualKey;
};

class DomKeysTest : public ::testing::TestWithParam<DomKey> {};

TEST_P(DomKeysTest, VirtualKeyIsThePlatformsCode)
{
    const DomKey& pressed = GetParam();
    EXPECT_EQ(web::virtualKeyOf(pressed.key, pressed.code), pressed.virtualKey);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeysTest,
    ::testing::Values(
        // Letters as the layout gives them, whatever the shift state; a layout
        // without Latin letters gives the letter of the place.
        DomKey{"s", "s", "KeyS", 'S'}, DomKey{"shiftY", "Y", "KeyY", 'Y'},
        DomKey{"layoutPutsZWhereYIs", "z", "KeyY", 'Z'}, DomKey{"cyrillic", "\xd1\x8b", "KeyS", 'S'},
        // The game's function and command keys.
        DomKey{"f1", "F1", "F1", VK_F1}, DomKey{"f4", "F4", "F4", VK_F4}, DomKey{"f24", "F24", "F24", VK_F24},
        DomKey{"pause", "Pause", "Pause", VK_PAUSE}, DomKey{"pageUp", "PageUp", "PageUp", VK_PRIOR},
        DomKey{"pageDown", "PageDown", "PageDown", VK_NEXT}, DomKey{"insert", "Insert", "Insert", VK_INSERT},
        DomKey{"delete", "Delete", "Delete", VK_DELETE},
        // The keys that answer a box.
        DomKey{"return", "Enter", "Enter", VK_RETURN}, DomKey{"keypadEnter", "Enter", "NumpadEnter", VK_RETURN},
        DomKey{"space", " ", "Space", VK_SPACE}, DomKey{"escape", "Escape", "Escape", VK_ESCAPE},
        // Digits by place, the shifted ones too; the keypad's digits only while they are digits.
        DomKey{"digit", "7", "Digit7", '7'}, DomKey{"shiftedDigit", "&", "Digit7", '7'},
        DomKey{"keypadDigit", "7", "Numpad7", VK_NUMPAD0 + 7}, DomKey{"keypadArrow", "ArrowUp", "Numpad8", VK_UP},
        // Keys with no code, and names that only look like the runs'.
        DomKey{"unidentified", "Unidentified", "", 0}, DomKey{"f25", "F25", "F25", 0}, DomKey{"fAlone", "F", "KeyF", 'F'},
        DomKey{"fSign", "F1x", "", 0}, DomKey{"dead", "Dead", "Quote", 0}),
    [](const ::testing::TestParamInfo<DomKey>& info) { return std::string(info.param.name); });

}  // namespace
