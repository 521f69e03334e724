#include "desktop/key_mapping.h"

#include <gtest/gtest.h>

namespace {

using Kind = host::KeyPress::Kind;

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    Kind kind;
    UINT virtualKey;  // for Kind::keyDown
    SDL_Scancode place = SDL_SCANCODE_UNKNOWN;
    bool latinLayout = true;
};

class KeyMappingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMappingTest, KeyPressIsWhatThePlatformSends)
{
    const KeyCase& key = GetParam();
    SDL_Keysym pressed{};
    pressed.sym = key.key;
    pressed.mod = key.modifiers;
    pressed.scancode = key.place;
    const host::KeyPress press = desktop::keyPress(pressed, key.latinLayout);
    EXPECT_EQ(press.kind, key.kind);
    if (key.kind == Kind::keyDown) {
        EXPECT_EQ(press.virtualKey, key.virtualKey);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMappingTest,
    ::testing::Values(
        // The game's keys: letters whatever the shift state, the function keys and the command keys.
        KeyCase{"s", SDLK_s, KMOD_NONE, Kind::keyDown, 'S'}, KeyCase{"shiftY", SDLK_y, KMOD_LSHIFT, Kind::keyDown, 'Y'},
        KeyCase{"a", SDLK_a, KMOD_NONE, Kind::keyDown, 'A'}, KeyCase{"z", SDLK_z, KMOD_NONE, Kind::keyDown, 'Z'},
        KeyCase{"f1", SDLK_F1, KMOD_NONE, Kind::keyDown, VK_F1}, KeyCase{"f4", SDLK_F4, KMOD_NONE, Kind::keyDown, VK_F4},
        KeyCase{"pause", SDLK_PAUSE, KMOD_NONE, Kind::keyDown, VK_PAUSE},
        KeyCase{"pageUp", SDLK_PAGEUP, KMOD_NONE, Kind::keyDown, VK_PRIOR},
        KeyCase{"pageDown", SDLK_PAGEDOWN, KMOD_NONE, Kind::keyDown, VK_NEXT},
        KeyCase{"insert", SDLK_INSERT, KMOD_NONE, Kind::keyDown, VK_INSERT},
        KeyCase{"delete", SDLK_DELETE, KMOD_NONE, Kind::keyDown, VK_DELETE},
        // Other keys as their codes, which the game ignores and a box may answer to.
        KeyCase{"digit", SDLK_7, KMOD_NONE, Kind::keyDown, '7'}, KeyCase{"f12", SDLK_F12, KMOD_NONE, Kind::keyDown, 0x7B},
        KeyCase{"f13", SDLK_F13, KMOD_NONE, Kind::keyDown, 0x7C}, KeyCase{"f24", SDLK_F24, KMOD_NONE, Kind::keyDown, 0x87},
        KeyCase{"return", SDLK_RETURN, KMOD_NONE, Kind::keyDown, VK_RETURN},
        KeyCase{"keypadEnter", SDLK_KP_ENTER, KMOD_NONE, Kind::keyDown, VK_RETURN},
        KeyCase{"space", SDLK_SPACE, KMOD_NONE, Kind::keyDown, VK_SPACE},
        KeyCase{"escape", SDLK_ESCAPE, KMOD_NONE, Kind::keyDown, VK_ESCAPE},
        KeyCase{"left", SDLK_LEFT, KMOD_NONE, Kind::keyDown, 0x25},
        KeyCase{"keypad0", SDLK_KP_0, KMOD_NONE, Kind::keyDown, 0x60},
        KeyCase{"keypad9", SDLK_KP_9, KMOD_NONE, Kind::keyDown, 0x69},
        KeyCase{"ctrlS", SDLK_s, KMOD_LCTRL, Kind::keyDown, 'S'},
        KeyCase{"ctrlAltF4", SDLK_F4, KMOD_LCTRL | KMOD_LALT, Kind::keyDown, VK_F4},
        // System keys: nothing for the game, and Alt+F4 closes the window.
        KeyCase{"altS", SDLK_s, KMOD_LALT, Kind::none, 0}, KeyCase{"altF3", SDLK_F3, KMOD_RALT, Kind::none, 0},
        KeyCase{"f10", SDLK_F10, KMOD_NONE, Kind::none, 0}, KeyCase{"alt", SDLK_LALT, KMOD_LALT, Kind::none, 0},
        KeyCase{"altF4", SDLK_F4, KMOD_LALT, Kind::closeWindow, 0},
        KeyCase{"rightAltF4", SDLK_F4, KMOD_RALT, Kind::closeWindow, 0},
        // A key the platform has no code for here.
        KeyCase{"volumeUp", SDLK_VOLUMEUP, KMOD_NONE, Kind::none, 0, SDL_SCANCODE_VOLUMEUP},
        // Layouts: a layout of another script alone names its letter keys by
        // their place on a US keyboard; a Latin layout's keys are what they
        // show, but a letter past ASCII is named by its place too.
        KeyCase{"russianS", 0x44B, KMOD_NONE, Kind::keyDown, 'S', SDL_SCANCODE_S, false},
        KeyCase{"russianShiftY", 0x43D, KMOD_LSHIFT, Kind::keyDown, 'Y', SDL_SCANCODE_Y, false},
        KeyCase{"russianAltF", 0x430, KMOD_LALT, Kind::none, 0, SDL_SCANCODE_F, false},
        KeyCase{"russianLetterOffTheLetters", 0x436, KMOD_NONE, Kind::none, 0, SDL_SCANCODE_SEMICOLON, false},
        KeyCase{"russianF1", SDLK_F1, KMOD_NONE, Kind::keyDown, VK_F1, SDL_SCANCODE_F1, false},
        KeyCase{"greekI", 0x3B9, KMOD_NONE, Kind::keyDown, 'I', SDL_SCANCODE_I, false},
        KeyCase{"greekSemicolonWhereUsHasQ", SDLK_SEMICOLON, KMOD_NONE, Kind::keyDown, 'Q', SDL_SCANCODE_Q, false},
        KeyCase{"turkishDotlessI", 0x131, KMOD_NONE, Kind::keyDown, 'I', SDL_SCANCODE_I},
        KeyCase{"germanUmlaut", 0xF6, KMOD_NONE, Kind::none, 0, SDL_SCANCODE_SEMICOLON},
        KeyCase{"azertyA", SDLK_a, KMOD_NONE, Kind::keyDown, 'A', SDL_SCANCODE_Q},
        KeyCase{"azertyCommaWhereUsHasM", SDLK_COMMA, KMOD_NONE, Kind::none, 0, SDL_SCANCODE_M},
        KeyCase{"qwertzZ", SDLK_z, KMOD_NONE, Kind::keyDown, 'Z', SDL_SCANCODE_Y},
        KeyCase{"unnamedKeyAtALetter", SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_U), KMOD_NONE, Kind::keyDown, 'U',
                SDL_SCANCODE_U}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
