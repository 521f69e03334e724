// The desktop program as desktop/main.cpp runs it, its options included, with
// what the tests and the benchmark of the real program (tests/desktop/run.sh,
// bench/desktop_bench.sh) need besides; the game ignores F9 and F12, and F11
// is the host's full screen:
//   - F12 writes the main window's client area, as the layer holds it at that
//     moment, to the PNG file that QX_SNAPSHOT names;
//   - F9 asks the X server about a window that never existed, an error that
//     no rule forgives;
//   - with QX_VIRTUAL_PAD set, a game controller of SDL's own making is
//     plugged in from the start;
//   - at the end, a line on standard output counts the message boxes shown,
//     by caption, another gives the main window's last picture as a journal's
//     final frame is kept (harness/frame_digest.h), and a third says whether
//     Xlib's error handler, once SDL has ended, is still the program's.
#include <SDL.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "desktop/command_line.h"
#include "desktop/gbk_text.h"
#include "desktop/program.h"
#include "desktop/x11_window.h"
#include "harness/frame_digest.h"
#include "headless/control.h"

namespace {

// SDL calls an event watch as it queues the event, inside the host's wait:
// the host has shown the picture before it waits, so the file holds what the
// window shows. Written aside and renamed, so a reader never sees half a file.
void saveSnapshot()
{
    const char* path = std::getenv("QX_SNAPSHOT");
    if (path == nullptr) {
        return;
    }
    const std::string partial = std::string(path) + ".partial";
    if (!headless::savePng(headless::mainWindow(), partial) || std::rename(partial.c_str(), path) != 0) {
        std::fprintf(stderr, "qxstakko_snapshot: could not write %s\n", path);
    }
}

// An id of the program's own that no window was ever made with.
void askForAWindowThatNeverWas(Uint32 windowId)
{
    if (const std::optional<desktop::X11Window> x11 = desktop::x11WindowOf(SDL_GetWindowFromID(windowId))) {
        XMapWindow(x11->display, XAllocID(x11->display));
        XSync(x11->display, False);
    }
}

int onKey(void*, SDL_Event* event)
{
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F12) {
        saveSnapshot();
    } else if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F9) {
        askForAWindowThatNeverWas(event->key.windowID);
    }
    return 0;
}

void plugInVirtualPad()
{
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    if (SDL_JoystickAttachVirtualEx(&description) < 0) {
        std::fprintf(stderr, "qxstakko_snapshot: no virtual game controller (%s)\n", SDL_GetError());
    }
}

void countBoxes()
{
    std::map<std::string, int> shown;
    for (const headless::MessageBoxRecord& box : headless::messageBoxes()) {
        ++shown[desktop::gbkToUtf8(box.caption)];
    }
    std::printf("qxstakko_snapshot: message boxes shown:");
    for (const auto& [caption, count] : shown) {
        std::printf(" %d '%s'", count, caption.c_str());
    }
    std::printf("\n");
}

// Xlib's error handler now, left in place.
XErrorHandler xErrorHandler()
{
    const XErrorHandler now = XSetErrorHandler(nullptr);
    XSetErrorHandler(now);
    return now;
}

XErrorHandler programsHandler = nullptr;

void addTestWatches()
{
    programsHandler = xErrorHandler();
    SDL_AddEventWatch(onKey, nullptr);
    if (std::getenv("QX_VIRTUAL_PAD") != nullptr) {
        plugInVirtualPad();
    }
}

}  // namespace

int main(int argumentCount, char** arguments)
{
    const desktop::CommandLine line = desktop::readCommandLine(argumentCount, arguments);
    if (line.answered.has_value()) {
        return *line.answered;
    }
    bool ran = false;
    const int exitCode = desktop::run(line.options, [&ran] {
        addTestWatches();
        ran = true;
    });
    if (ran) {
        countBoxes();
        std::printf("qxstakko_snapshot: final frame: %s\n", frameLine(headless::mainWindow()).c_str());
        std::printf("qxstakko_snapshot: X errors after the end go to %s\n",
                    xErrorHandler() == programsHandler ? "the program's handler" : "another handler");
    }
    return exitCode;
}
