// Asks the window manager to make a window full screen, or to end its full
// screen, as its own window menu or a pager does: the _NET_WM_STATE message
// to the root window. What the window manager then does is its own answer.
//   full_screen_request WINDOW on|off      on the display DISPLAY names
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr long removeState = 0;
constexpr long addState = 1;
constexpr long askedByAPager = 2;

}  // namespace

int main(int argumentCount, char** arguments)
{
    const std::string_view state = argumentCount == 3 ? arguments[2] : "";
    if (state != "on" && state != "off") {
        std::fprintf(stderr, "usage: full_screen_request WINDOW on|off\n");
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(arguments[1], &end, 0);
    if (end == arguments[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "full_screen_request: '%s' is no window id\n", arguments[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "full_screen_request: cannot open the display\n");
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = state == "on" ? addState : removeState;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = askedByAPager;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XCloseDisplay(display);
    return 0;
}
