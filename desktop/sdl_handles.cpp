/*
 * Wraps SDL's error text for the program's own lines, ends the program on a failure it cannot play
 * through, and reports each window to the X11 error handling before destroying it.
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

std::string sdlReason()
{
    const char* reason = SDL_GetError();
    return reason != nullptr && *reason != '\0' ? reason : "SDL gave no reason";
}

void sdlFailed(const char* what)
{
    std::fprintf(stderr, "qxstakko: SDL could not %s (%s)\n", what, sdlReason().c_str());
    std::exit(cannotRun);
}

}  // namespace desktop
