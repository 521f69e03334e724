#include "desktop/key_mapping.h"

#include <array>

namespace desktop {

namespace {

struct NamedKey {
    SDL_Keycode key;
    UINT virtualKey;
};

// Keys whose virtual-key code is not their character. Letters, digits, F1 to
// F24 and the keypad digits come in runs; these are the rest the game or a box
// could meet.
constexpr std::array<NamedKey, 24> namedKeys{{
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},          {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},     {SDLK_LCTRL, VK_CONTROL},  {SDLK_RCTRL, VK_CONTROL},
    {SDLK_PAUSE, VK_PAUSE},      {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE},  {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},        {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},            {SDLK_RIGHT, VK_RIGHT},    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
}};

// SDL numbers F1 to F12 in a run and F13 to F24 in another.
UINT functionKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return host::functionKey(1 + static_cast<int>(key - SDLK_F1));
    }
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return host::functionKey(13 + static_cast<int>(key - SDLK_F13));
    }
    return 0;
}

UINT virtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return host::letterKey(static_cast<char>(key));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return host::digitKey(static_cast<char>(key));
    }
    if (const UINT function = functionKeyOf(key); function != 0) {
        return function;
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return host::keypadDigitKey(1 + static_cast<int>(key - SDLK_KP_1));
    }
    if (key == SDLK_KP_0) {
        return host::keypadDigitKey(0);
    }
    for (const NamedKey& named : namedKeys) {
        if (named.key == key) {
            return named.virtualKey;
        }
    }
    return 0;
}

constexpr SDL_Keycode firstPastAscii = 0x80;

// The code of a letter key by its place, as on a US keyboard; 0 elsewhere.
UINT letterKeyAt(SDL_Scancode place)
{
    if (place < SDL_SCANCODE_A || place > SDL_SCANCODE_Z) {
        return 0;
    }
    return host::letterKey(static_cast<char>('A' + (place - SDL_SCANCODE_A)));
}

}  // namespace

bool layoutHasLatinLetters()
{
    for (int place = SDL_SCANCODE_A; place <= SDL_SCANCODE_Z; ++place) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(place));
        if (key >= SDLK_a && key <= SDLK_z) {
            return true;
        }
    }
    return false;
}

host::KeyPress keyPress(const SDL_Keysym& key, bool latinLayout)
{
    // Past ASCII, a letter of another script on a Latin layout's letter key
    // too, as a Turkish layout's dotless i where a US keyboard has I.
    const bool namedByPlace = !latinLayout || key.sym >= firstPastAscii;
    const UINT byPlace = namedByPlace ? letterKeyAt(key.scancode) : 0;
    return host::keyPress(byPlace != 0 ? byPlace : virtualKeyOf(key.sym), (key.mod & KMOD_ALT) != 0,
                          (key.mod & KMOD_CTRL) != 0);
}

host::KeyPress keyPress(const SDL_Keysym& key)
{
    return keyPress(key, layoutHasLatinLetters());
}

bool asksForFullScreen(const SDL_Keysym& key)
{
    return key.sym == SDLK_F11 && (key.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) == 0;
}

}  // namespace desktop
