#include "desktop/x11_window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <array>
#include <optional>
#include <vector>

#include "desktop/window_icon.h"
#include "desktop/x11_window.h"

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

// What sets a kind of window apart. The window manager reads the type and the
// state as the window is mapped; a box is transient for its owner once
// BoxWindow::keepAbove names it.
struct Description {
    Style style;
    const char* type;   // _NET_WM_WINDOW_TYPE, null for none
    const char* state;  // _NET_WM_STATE, null for none
};

// WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, the main window's style.
constexpr Description mainWindowDescription{
    {functionMove | functionMinimize | functionClose,
     decorationBorder | decorationTitle | decorationMenu | decorationMinimize},
    nullptr,
    nullptr};
// A message box's: a caption with its close button.
constexpr Description boxDescription{{functionMove | functionClose, decorationBorder | decorationTitle | decorationMenu},
                                     "_NET_WM_WINDOW_TYPE_DIALOG",
                                     "_NET_WM_STATE_MODAL"};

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

// SDL_SetWindowIcon gives a window one size; window managers pick the size they show from several.
void giveIcon(const X11Window& x11)
{
    const std::vector<unsigned long> icon = windowIconProperty();
    XChangeProperty(x11.display, x11.window, atom(x11, "_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

void setAtomProperty(const X11Window& x11, const char* property, const char* value)
{
    const Atom item = atom(x11, value);
    XChangeProperty(x11.display, x11.window, atom(x11, property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
}

}  // namespace

void describeWindow(SDL_Window* window, WindowKind kind)
{
    const std::optional<X11Window> x11 = x11WindowOf(window);
    if (!x11.has_value()) {
        return;
    }
    const Description& description = kind == WindowKind::mainWindow ? mainWindowDescription : boxDescription;
    nameWindow(*x11, window);
    keepClientOrigin(*x11);
    giveStyle(*x11, description.style);
    giveIcon(*x11);
    if (description.type != nullptr) {
        setAtomProperty(*x11, "_NET_WM_WINDOW_TYPE", description.type);
    }
    if (description.state != nullptr) {
        setAtomProperty(*x11, "_NET_WM_STATE", description.state);
    }
}

}  // namespace desktop
