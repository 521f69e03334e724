// The size of the screen the program sees.
#pragma once

namespace headless::layer {

void resetScreen();

}  // namespace headless::layer
