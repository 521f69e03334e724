// The main window's icon, from the same picture as the program's icon file.
#pragma once

#include "desktop/sdl_handles.h"

namespace desktop {

SurfaceHandle makeWindowIcon();

}  // namespace desktop
