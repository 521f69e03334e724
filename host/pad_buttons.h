// What a gamepad's buttons do in the game, on every host: each sends the key
// the keyboard's table names for the same action, through the one key path,
// so the platform's rules for boxes hold for a pad as for the keyboard.
//
// The README's key table has a column for them.
//
// The buttons are named by their place on the pad, as a standard gamepad
// layout names them: A the lowest of the four face buttons, B the right, X the
// left and Y the top.
#pragma once

#include <windows.h>

namespace host {

enum class PadButton {
    dpadLeft,
    dpadRight,
    dpadDown,
    dpadUp,
    a,
    b,
    start,
    back,
    x,
    y,
    leftShoulder,
    rightShoulder,
};

// The key the button sends. While a message box is open, A and Start send
// Return, which answers it; the other buttons send their keys, which go where
// the platform sends keys while that box is open.
UINT padKey(PadButton button, bool boxOpen);

// A D-pad direction held down repeats as a held key does (host/held_keys.h);
// the other buttons act once a press.
bool padButtonRepeats(PadButton button);

}  // namespace host
