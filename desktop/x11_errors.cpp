#include "desktop/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xext.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/sdl_handles.h"
#include "desktop/x11_error_rule.h"
#include "desktop/x11_window.h"

namespace desktop {

namespace {

constexpr int textLength = 160;

// The handlers run inside Xlib, with its locks held, on whatever thread read
// the connection: the program ends there and then, with nothing run at exit
// that could call Xlib again. Standard error is unbuffered, so the line is out.
[[noreturn]] void stopProgram()
{
    std::_Exit(cannotRun);
}

// Whichever thread reads a connection calls the handler: SDL's second
// connection is written to by any thread that queues an event.
std::mutex destroyedLock;
DestroyedWindows destroyed;

bool ignored(const XErrorEvent& error)
{
    const std::lock_guard<std::mutex> hold(destroyedLock);
    return xErrorIgnored(error.error_code, error.resourceid, destroyed);
}

// The request's name as Xlib's error database holds it, X_SendEvent for a
// core request; an extension's request by its numbers.
std::string requestName(Display* display, const XErrorEvent& error)
{
    char name[textLength] = "";
    const std::string code = std::to_string(error.request_code);
    XGetErrorDatabaseText(display, "XRequest", code.c_str(), "", name, sizeof name);
    if (name[0] != '\0') {
        return name;
    }
    return "request " + code + "." + std::to_string(error.minor_code);
}

int onError(Display* display, XErrorEvent* error)
{
    if (ignored(*error)) {
        return 0;
    }
    char text[textLength] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "qxstakko: the X server refused the game's %s on 0x%lx: %s; the game ends\n",
                 requestName(display, *error).c_str(), error->resourceid, text);
    stopProgram();
}

// Xlib ends the program if this returns, so it never does.
int onConnectionLost(Display* display)
{
    std::fprintf(stderr, "qxstakko: the connection to the display %s was lost; the game ends\n",
                 DisplayString(display));
    stopProgram();
}

int onExtensionMissing(Display*, const char*, const char*)
{
    return 0;
}

}  // namespace

void handleX11Errors()
{
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onConnectionLost);
    XSetExtensionErrorHandler(onExtensionMissing);
}

void noteWindowDestroyed(SDL_Window* window)
{
    if (const std::optional<X11Window> x11 = x11WindowOf(window)) {
        const std::lock_guard<std::mutex> hold(destroyedLock);
        destroyed.add(x11->window);
    }
}

}  // namespace desktop
