// The desktop program as desktop/main.cpp runs it, with one addition for the
// pixel test (tests/desktop/run.sh): F12 writes the main window's client area,
// as the layer holds it at that moment, to the PNG file that QX_SNAPSHOT names.
// The game ignores F12.
#include <SDL.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/start_up.h"
#include "headless/control.h"

namespace {

// SDL calls an event watch as it queues the event, inside the host's wait:
// the host has shown the picture before it waits, so the file holds what the
// window shows. Written aside and renamed, so a reader never sees half a file.
int saveOnF12(void*, SDL_Event* event)
{
    const char* path = std::getenv("QX_SNAPSHOT");
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F12 && path != nullptr) {
        const std::string partial = std::string(path) + ".partial";
        if (!headless::savePng(headless::mainWindow(), partial) || std::rename(partial.c_str(), path) != 0) {
            std::fprintf(stderr, "qxstakko_snapshot: could not write %s\n", path);
        }
    }
    return 0;
}

}  // namespace

int main()
{
    const std::unique_ptr<desktop::Host> host = desktop::startHost();
    if (host == nullptr) {
        return desktop::cannotRun;
    }
    SDL_AddEventWatch(saveOnF12, nullptr);
    return headless::runProgram();
}
