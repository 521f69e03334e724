// What a key press on an SDL window amounts to for the program.
#pragma once

#include <SDL.h>
#include <windows.h>

namespace desktop {

// The virtual-key codes of the keys that answer a message box; the game's own
// keys are in <windows.h>.
constexpr UINT returnKey = 0x0D;
constexpr UINT escapeKey = 0x1B;
constexpr UINT spaceKey = 0x20;

struct KeyPress {
    enum class Kind {
        none,         // a key the platform gives no key-down message, or one it has no code for
        keyDown,      // WM_KEYDOWN with virtualKey
        closeWindow,  // Alt+F4: the window closes as with its close button
    };
    Kind kind;
    UINT virtualKey;
};

// Key presses and their auto-repeat alike. With Alt held (and Ctrl not), and
// for F10, the platform sends system-key messages, which the game leaves to the
// default handling: only Alt+F4 does anything then.
KeyPress keyPress(const SDL_Keysym& key);

// Return, Space and Escape answer a box that has only an OK button.
bool answersBox(UINT virtualKey);

}  // namespace desktop
