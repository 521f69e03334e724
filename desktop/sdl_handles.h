// Owning handles for what the host takes from SDL and SDL_ttf, and the two
// libraries' own lifetime.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "replay/exit_status.h"

namespace desktop {

struct SdlRelease {
    // The X server is told first: an error that comes back for a request the
    // window met on its way out is then known for what it is (desktop/x11_errors.h).
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlRelease>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlRelease>;
using FontHandle = std::unique_ptr<TTF_Font, SdlRelease>;
using ControllerHandle = std::unique_ptr<SDL_GameController, SdlRelease>;

// SDL and SDL_ttf from start-up to the end: ends both, whichever got started.
// Whatever holds SDL windows, surfaces or fonts must be gone first.
class SdlLibraries {
public:
    SdlLibraries() = default;
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries()
    {
        TTF_Quit();
        SDL_Quit();
    }
};

// The exit code of a program that could not start, or had to stop, for want of what it needs.
constexpr int cannotRun = replay::exitFailed;

// SDL's reason for its last failure, or a sentence of ours where it gives none.
std::string sdlReason();

// Ends the program when SDL cannot do what the game needs next, such as
// making a window: without it the program would wait on a screen that shows nothing.
[[noreturn]] void sdlFailed(const char* what);

}  // namespace desktop
