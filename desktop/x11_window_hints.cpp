#include "desktop/x11_window_hints.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <array>

namespace desktop {

namespace {

// WM_CLASS of every window, both its name and its class, which the desktop
// entry's StartupWMClass names.
constexpr char windowClass[] = QX_WINDOW_CLASS;

// The Motif window manager hints, which window managers read for the functions
// and decorations a window allows: flags, functions, decorations, input mode, status.
constexpr long motifFunctionsGiven = 1L << 0;
constexpr long motifDecorationsGiven = 1L << 1;
// The functions a window allows.
constexpr long functionMove = 1L << 2;
constexpr long functionMinimize = 1L << 3;
constexpr long functionClose = 1L << 5;
// The decorations its frame shows.
constexpr long decorationBorder = 1L << 1;
constexpr long decorationTitle = 1L << 3;
constexpr long decorationMenu = 1L << 4;
constexpr long decorationMinimize = 1L << 5;
constexpr int motifHintsLength = 5;

struct Style {
    long functions;
    long decorations;
};

// WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, the main window's style.
constexpr Style mainWindowStyle{functionMove | functionMinimize | functionClose,
                                decorationBorder | decorationTitle | decorationMenu | decorationMinimize};
// A message box's: a caption with its close button.
constexpr Style boxStyle{functionMove | functionClose, decorationBorder | decorationTitle | decorationMenu};

struct X11Window {
    Display* display;
    Window window;
};

bool x11WindowOf(SDL_Window* window, X11Window& x11)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    x11 = X11Window{info.info.x11.display, info.info.x11.window};
    return true;
}

Atom atom(const X11Window& x11, const char* name)
{
    return XInternAtom(x11.display, name, False);
}

// SDL writes the caption into WM_NAME as its bytes, which in a STRING property
// read as Latin-1; converted by Xlib it is Latin-1 where it can be and
// compound text where it cannot, which every reader of WM_NAME decodes.
// WM_CLASS goes with it: both are set in the one call.
void nameWindow(const X11Window& x11, SDL_Window* window)
{
    // Xlib's interface takes non-const strings; it does not write through them.
    char* caption = const_cast<char*>(SDL_GetWindowTitle(window));
    char* className = const_cast<char*>(windowClass);
    XClassHint classHint{className, className};
    Xutf8SetWMProperties(x11.display, x11.window, caption, caption, nullptr, 0, nullptr, nullptr, &classHint);
}

// Static gravity: the window manager keeps the client area at the origin the
// program gave and puts its frame around it, as the platform places a window
// by its outer rectangle that the program computed from its client area.
void keepClientOrigin(const X11Window& x11)
{
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    if (hints == nullptr) {
        return;
    }
    XGetWMNormalHints(x11.display, x11.window, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(x11.display, x11.window, hints);
    XFree(hints);
}

// SDL, finding no Motif hints atom on a server where no window manager has
// made one yet, marks a bordered window transient for the root window in
// their place; the hints given here take that mark's place.
void giveStyle(const X11Window& x11, const Style& style)
{
    const Atom motifHints = atom(x11, "_MOTIF_WM_HINTS");
    const std::array<long, motifHintsLength> hints{motifFunctionsGiven | motifDecorationsGiven, style.functions,
                                                   style.decorations, 0, 0};
    XChangeProperty(x11.display, x11.window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints.data()), motifHintsLength);
    XDeleteProperty(x11.display, x11.window, XA_WM_TRANSIENT_FOR);
}

void setAtomProperty(const X11Window& x11, const char* property, const char* value)
{
    const Atom item = atom(x11, value);
    XChangeProperty(x11.display, x11.window, atom(x11, property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
}

}  // namespace

void describeMainWindow(SDL_Window* window)
{
    X11Window x11{};
    if (!x11WindowOf(window, x11)) {
        return;
    }
    nameWindow(x11, window);
    keepClientOrigin(x11);
    giveStyle(x11, mainWindowStyle);
}

// The window manager reads the type and the state as the window is mapped;
// the box is transient for its owner once BoxWindow::keepAbove names it.
void describeBox(SDL_Window* window)
{
    X11Window x11{};
    if (!x11WindowOf(window, x11)) {
        return;
    }
    nameWindow(x11, window);
    keepClientOrigin(x11);
    giveStyle(x11, boxStyle);
    setAtomProperty(x11, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    setAtomProperty(x11, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
}

}  // namespace desktop
