#include "web/dom_keys.h"

#include <array>
#include <charconv>

#include "host/key_press.h"

namespace web {

namespace {

struct NamedKey {
    std::string_view key;
    UINT virtualKey;
};

// The KeyboardEvent key values of the keys outside the runs of letters,
// digits and function keys that the game or a box could meet.
constexpr std::array<NamedKey, 22> namedKeys{{
    {"Backspace", VK_BACK},  {"Tab", VK_TAB},          {"Enter", VK_RETURN},      {"Shift", VK_SHIFT},
    {"Control", VK_CONTROL}, {"Alt", VK_MENU},         {"Pause", VK_PAUSE},       {"CapsLock", VK_CAPITAL},
    {"Escape", VK_ESCAPE},   {" ", VK_SPACE},          {"PageUp", VK_PRIOR},      {"PageDown", VK_NEXT},
    {"End", VK_END},         {"Home", VK_HOME},        {"ArrowLeft", VK_LEFT},    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT}, {"ArrowDown", VK_DOWN},  {"PrintScreen", VK_SNAPSHOT}, {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},   {"NumLock", VK_NUMLOCK},
}};

constexpr std::string_view letterPlace = "Key";
constexpr std::string_view digitPlace = "Digit";
constexpr std::string_view keypadPlace = "Numpad";

// The number after a prefix, as in "F12" or "Numpad7"; -1 when there is none.
int numberAfter(std::string_view text, std::string_view prefix)
{
    if (!text.starts_with(prefix) || text.size() == prefix.size()) {
        return -1;
    }
    int number = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + prefix.size(), end, number);
    return error == std::errc{} && stop == end ? number : -1;
}

bool isDigit(std::string_view key)
{
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

}  // namespace

UINT virtualKeyOf(std::string_view key, std::string_view code)
{
    if (key.size() == 1 && host::letterKey(key[0]) != 0) {
        return host::letterKey(key[0]);
    }
    if (code.starts_with(letterPlace) && code.size() == letterPlace.size() + 1) {
        return host::letterKey(code.back());
    }
    if (code.starts_with(digitPlace) && code.size() == digitPlace.size() + 1) {
        return host::digitKey(code.back());
    }
    // With Num Lock off the keypad's digit keys are arrows and the like, named by key.
    if (isDigit(key) && numberAfter(code, keypadPlace) >= 0) {
        return host::keypadDigitKey(key[0] - '0');
    }
    if (const int number = numberAfter(key, "F"); number > 0) {
        return host::functionKey(number);
    }
    for (const NamedKey& named : namedKeys) {
        if (named.key == key) {
            return named.virtualKey;
        }
    }
    return 0;
}

}  // namespace web
