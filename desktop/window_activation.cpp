#include "desktop/window_activation.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

#include "desktop/x11_window.h"

namespace desktop {

namespace {

// The program's one thread reads the X events, inside SDL's pump.
Time lastEventTime = CurrentTime;

std::optional<Time> timeOf(const XEvent& event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        return event.xkey.time;
    case ButtonPress:
    case ButtonRelease:
        return event.xbutton.time;
    case MotionNotify:
        return event.xmotion.time;
    case EnterNotify:
    case LeaveNotify:
        return event.xcrossing.time;
    case PropertyNotify:
        return event.xproperty.time;
    default:
        return std::nullopt;
    }
}

// SDL hands each X event to the filter before it reads it; the host has no
// other use for them, so none is queued.
int noteTime(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        if (const std::optional<Time> time = timeOf(message->msg.x11.event)) {
            lastEventTime = *time;
        }
    }
    return 0;
}

Bool isStampedProperty(Display*, XEvent* event, XPointer wanted)
{
    const auto* property = reinterpret_cast<const XPropertyEvent*>(wanted);
    return static_cast<Bool>(event->type == PropertyNotify && event->xproperty.window == property->window &&
                             event->xproperty.atom == property->atom);
}

// Before the first event comes, the server's time now: a property appended
// nothing comes back as a change stamped with it.
Time serverTime(const X11Window& x11)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(x11.display, x11.window, &attributes);
    XSelectInput(x11.display, x11.window, attributes.your_event_mask | PropertyChangeMask);
    XPropertyEvent wanted{};
    wanted.window = x11.window;
    wanted.atom = XInternAtom(x11.display, "_QX_STAKKO_TIME", False);
    XChangeProperty(x11.display, x11.window, wanted.atom, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XEvent stamped;
    XIfEvent(x11.display, &stamped, isStampedProperty, reinterpret_cast<XPointer>(&wanted));
    return stamped.xproperty.time;
}

void askWindowManager(const X11Window& x11, Time time)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x11.window;
    event.xclient.message_type = XInternAtom(x11.display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // asked by an application
    event.xclient.data.l[1] = static_cast<long>(time);
    XSendEvent(x11.display, DefaultRootWindow(x11.display), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &event);
}

}  // namespace

void noteEventTimes()
{
    SDL_SetEventFilter(noteTime, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void activate(SDL_Window* window)
{
    const std::optional<X11Window> x11 = x11WindowOf(window);
    if (!x11.has_value()) {
        SDL_RaiseWindow(window);
        SDL_SetWindowInputFocus(window);
        return;
    }
    if (lastEventTime == CurrentTime) {
        lastEventTime = serverTime(*x11);
    }
    XRaiseWindow(x11->display, x11->window);
    askWindowManager(*x11, lastEventTime);
    // With no window manager to ask, the window takes the keyboard itself.
    SDL_SetWindowInputFocus(window);
}

}  // namespace desktop
