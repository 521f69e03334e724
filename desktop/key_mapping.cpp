#include "desktop/key_mapping.h"

#include <array>

namespace desktop {

namespace {

constexpr UINT firstFunctionKey = VK_F1;
constexpr UINT firstKeypadDigit = 0x60;
constexpr int functionKeys = 12;

struct NamedKey {
    SDL_Keycode key;
    UINT virtualKey;
};

// Keys whose virtual-key code is not their character. Letters are their
// upper-case codes and digits their own, F1 to F12 and the keypad digits run
// in order; these are the rest the game or a box could meet.
constexpr std::array<NamedKey, 24> namedKeys{{
    {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},       {SDLK_RETURN, returnKey},  {SDLK_KP_ENTER, returnKey},
    {SDLK_LSHIFT, 0x10},    {SDLK_RSHIFT, 0x10},    {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},
    {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, 0x14},  {SDLK_ESCAPE, escapeKey},  {SDLK_SPACE, spaceKey},
    {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, 0x23},       {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},      {SDLK_UP, 0x26},        {SDLK_RIGHT, 0x27},        {SDLK_DOWN, 0x28},
    {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE}, {SDLK_NUMLOCKCLEAR, 0x90},
}};

UINT virtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<UINT>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<UINT>(key);
    }
    if (key >= SDLK_F1 && key < SDLK_F1 + functionKeys) {
        return firstFunctionKey + static_cast<UINT>(key - SDLK_F1);
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return firstKeypadDigit + 1 + static_cast<UINT>(key - SDLK_KP_1);
    }
    if (key == SDLK_KP_0) {
        return firstKeypadDigit;
    }
    for (const NamedKey& named : namedKeys) {
        if (named.key == key) {
            return named.virtualKey;
        }
    }
    return 0;
}

}  // namespace

KeyPress keyPress(const SDL_Keysym& key)
{
    const bool systemKey = ((key.mod & KMOD_ALT) != 0 && (key.mod & KMOD_CTRL) == 0) || key.sym == SDLK_F10;
    if (systemKey) {
        const bool close = key.sym == SDLK_F4 && (key.mod & KMOD_ALT) != 0;
        return KeyPress{close ? KeyPress::Kind::closeWindow : KeyPress::Kind::none, 0};
    }
    const UINT virtualKey = virtualKeyOf(key.sym);
    return KeyPress{virtualKey == 0 ? KeyPress::Kind::none : KeyPress::Kind::keyDown, virtualKey};
}

bool answersBox(UINT virtualKey)
{
    return virtualKey == returnKey || virtualKey == spaceKey || virtualKey == escapeKey;
}

}  // namespace desktop
