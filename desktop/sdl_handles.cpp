/*
 * Destroys windows once their going is noted, and ends the program when SDL fails.
 */
#include "desktop/sdl_handles.h"

#include <cstdio>
#include <cstdlib>

#include "desktop/x11_errors.h"

namespace desktop {

void SdlRelease::operator()(SDL_Window* window) const
{
    noteWindowDestroyed(window);
    SDL_DestroyWindow(window);
}

void sdlFailed(const char* what)
{
    std::fprintf(stderr, "qxstakko: SDL could not %s (%s)\n", what, SDL_GetError());
    // std::exit does not unwind the stack, so handles held in locals are not released.
    std::exit(cannotRun);
}

}  // namespace desktop
