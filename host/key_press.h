// What a key press amounts to for the program, whatever host it came through.
// Each host turns its own key identifiers into the platform's virtual-key codes
// (letters and digits are their upper-case characters, the rest are the VK_
// names of <windows.h>) and asks keyPress what the platform would send.
#pragma once

#include <windows.h>

namespace host {

struct KeyPress {
    enum class Kind {
        none,         // a key the platform gives no key-down message, or one it has no code for
        keyDown,      // WM_KEYDOWN with virtualKey
        closeWindow,  // Alt+F4: the window closes as with its close button
    };
    Kind kind;
    UINT virtualKey;
};

// Key presses and their auto-repeat alike; a virtual key of 0 is a key with no
// code. With Alt held (and Ctrl not), and for F10, the platform sends
// system-key messages, which the game leaves to the default handling: only
// Alt+F4 does anything then.
KeyPress keyPress(UINT virtualKey, bool alt, bool ctrl);

// Hands the press to the layer, which sends a key where the platform would: to
// a box the main window owns while one is open, else to the main window. True
// when the program got something to do.
bool sendToLayer(const KeyPress& press);

// Return, Space and Escape answer a box that has only an OK button.
bool answersBox(UINT virtualKey);

// The codes of the keys that come in runs; 0 for anything outside the run.
UINT letterKey(char letter);         // 'a' to 'z' or 'A' to 'Z', whatever the shift state
UINT digitKey(char digit);           // '0' to '9' on the main keyboard
UINT functionKey(int number);        // F1 to F24
UINT keypadDigitKey(int digit);      // 0 to 9 on the keypad

}  // namespace host
