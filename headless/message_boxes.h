// The message boxes shown since reset and the ones open now.
#pragma once

#include <windows.h>

namespace headless::layer {

// Records the key on the innermost open box that disables the main window;
// false when no such box is open and the key goes to the main window.
bool giveKeyToBox(UINT key);
void clearMessageBoxes();

}  // namespace headless::layer
