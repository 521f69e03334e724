/*
 * Works out what a key press means and hands the result to the layer. The run functions turn
 * letters, digits and numbers into virtual-key codes, with 0 for anything outside the run.
 * keyPress turns that 0 into a press of kind none, which sendToLayer drops with false.
 */
#include "host/key_press.h"

#include "headless/control.h"

namespace host {

namespace {

constexpr int functionKeys = VK_F24 - VK_F1 + 1;

}  // namespace

KeyPress keyPress(UINT virtualKey, bool alt, bool ctrl)
{
    // Ctrl together with Alt gives an ordinary key-down, so Ctrl+Alt+F4 does not close the window;
    // F10 gives nothing whatever is held.
    if ((alt && !ctrl) || virtualKey == VK_F10) {
        const bool close = virtualKey == VK_F4 && alt;
        return KeyPress{close ? KeyPress::Kind::closeWindow : KeyPress::Kind::none, 0};
    }
    return KeyPress{virtualKey == 0 ? KeyPress::Kind::none : KeyPress::Kind::keyDown, virtualKey};
}

bool sendToLayer(const KeyPress& press)
{
    switch (press.kind) {
    case KeyPress::Kind::keyDown:
        return headless::pressKey(press.virtualKey);
    case KeyPress::Kind::closeWindow:
        return headless::closeWindow(headless::mainWindow());
    case KeyPress::Kind::none:
        return false;
    }
    return false;
}

bool answersBox(UINT virtualKey)
{
    return virtualKey == VK_RETURN || virtualKey == VK_SPACE || virtualKey == VK_ESCAPE;
}

UINT letterKey(char letter)
{
    if (letter >= 'a' && letter <= 'z') {
        return static_cast<UINT>('A' + (letter - 'a'));
    }
    return letter >= 'A' && letter <= 'Z' ? static_cast<UINT>(letter) : 0;
}

UINT digitKey(char digit)
{
    return digit >= '0' && digit <= '9' ? static_cast<UINT>(digit) : 0;
}

UINT functionKey(int number)
{
    // The run is 0x87 - 0x70 + 1 = 24 keys long, and number 1 gives VK_F1 itself.
    return number >= 1 && number <= functionKeys ? static_cast<UINT>(VK_F1 + number - 1) : 0;
}

UINT keypadDigitKey(int digit)
{
    return digit >= 0 && digit <= 9 ? static_cast<UINT>(VK_NUMPAD0 + digit) : 0;
}

}  // namespace host
