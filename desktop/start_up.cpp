#include "desktop/start_up.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/cjk_font.h"
#include "desktop/scale.h"
#include "desktop/window_activation.h"
#include "desktop/x11_desktop.h"
#include "desktop/x11_errors.h"

namespace desktop {

namespace {

// Pixels from one line of text to the next in the boxes at a scale of 1, near
// the platform's box font.
constexpr int boxFontSize = 14;

// An X server busy accepting other clients, as at the start of a desktop
// session when many programs connect at once, refuses a connection for a
// moment (connect fails with EAGAIN). Such a display is tried again a few
// times before the game gives up on it.
constexpr int connectionAttempts = 5;
constexpr Uint32 pauseBetweenAttemptsMs = 50;

constexpr char x11Driver[] = "x11";
constexpr char waylandDriver[] = "wayland";

// The driver SDL_VIDEODRIVER names; X11 when it names none.
std::string askedDriver()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && *driver != '\0' ? driver : x11Driver;
}

// XOpenDisplay, tried again while the server is only busy.
Display* connectToDisplay()
{
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        Display* connection = XOpenDisplay(nullptr);
        if (connection != nullptr || errno != EAGAIN || attempt == connectionAttempts) {
            return connection;
        }
        SDL_Delay(pauseBetweenAttemptsMs);
    }
}

// The X display DISPLAY names, and what the host reads of it; or why there
// is none, as the end of a line says it.
struct X11Display {
    std::optional<X11Desktop> desktop;
    std::string absent;
    bool unset = false;  // DISPLAY names none
};

X11Display askX11Display()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return X11Display{std::nullopt, "DISPLAY is not set", true};
    }
    Display* connection = connectToDisplay();
    if (connection == nullptr) {
        return X11Display{std::nullopt,
                          "cannot open the display " + std::string(display) +
                              ": no X server answers there or it refuses this user"};
    }
    X11Desktop desktop = readX11Desktop(connection);
    XCloseDisplay(connection);
    return X11Display{desktop, ""};
}

// No display to play on: why not, after what was tried before it.
void sayNoDisplay(const X11Display& display, const std::string& before)
{
    std::fprintf(stderr, "qxstakko: %s%s%s; start the game from a desktop session\n",
                 display.unset ? "no display to play on: " : "", before.c_str(), display.absent.c_str());
}

// SDL opens connections of its own to the display that has just answered, so
// a refusal now is the busy server's; another driver is asked once.
bool startVideo(bool onX11)
{
    for (int attempt = 1; attempt <= connectionAttempts; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        if (!onX11) {
            return false;
        }
        SDL_Delay(pauseBetweenAttemptsMs);
    }
    return false;
}

// SDL's Wayland driver has no window surfaces of its own: it gives one
// through a renderer, which a hidden window is asked for here. Empty when
// the compositor answers and the surface comes; else why not.
std::string startWaylandVideo()
{
    // The Wayland library would say so on stderr itself, in a line of its own.
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((display == nullptr || *display != '/') && (runtime == nullptr || *runtime == '\0')) {
        return "no Wayland compositor answers (XDG_RUNTIME_DIR is not set)";
    }
    if (!startVideo(false)) {
        return "no Wayland compositor answers (" + sdlReason() + ")";
    }
    std::string why;
    {
        const WindowHandle trial(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
        if (trial == nullptr || SDL_GetWindowSurface(trial.get()) == nullptr) {
            why = "SDL's Wayland driver gives the game's windows no picture to draw in (" + sdlReason() + ")";
        }
    }
    if (!why.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return why;
}

// With the renderer SDL's Wayland driver needs asked for, and the windows'
// application id the desktop entry's StartupWMClass, by which the compositor
// finds the entry and its icon.
std::string startWayland()
{
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", QX_WINDOW_CLASS, 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    const std::string why = startWaylandVideo();
    // Another driver draws without a renderer again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return why;
}

// The monitors' Xinerama heads and the desktop's scale, once a driver has
// started; nothing when none could.
struct Started {
    std::vector<SDL_Rect> heads;
    int desktopScale;
};

// SDL on the X display that has answered, with Xlib's handlers the program's.
std::optional<Started> startOnX11(const X11Desktop& desktop)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11Driver);  // SDL_VIDEODRIVER in the environment still wins
    // Before SDL's video starts and again after it (desktop/x11_errors.h).
    handleX11Errors();
    if (!startVideo(true)) {
        std::fprintf(stderr, "qxstakko: SDL could not start its video on X11 (%s); reinstall libsdl2-2.0-0\n",
                     sdlReason().c_str());
        return std::nullopt;
    }
    handleX11Errors();
    noteEventTimes();
    return Started{desktop.heads, desktopScale(std::getenv("GDK_SCALE"), desktop.dpi)};
}

// Asked for, the Wayland compositor plays the game where no X display
// answers. Where one does, as XWayland's on a Wayland desktop, the game plays
// there: on Wayland the compositor places every window, so a box cannot
// stand on its owner's monitor, and no window carries its icon.
std::optional<Started> startAskingForWayland()
{
    const X11Display display = askX11Display();
    if (display.desktop.has_value()) {
        std::fprintf(stderr,
                     "qxstakko: on Wayland the compositor places the game's boxes and its windows carry no icon of "
                     "their own; the game plays on the X display %s instead (XWayland); unset DISPLAY to play on "
                     "Wayland as it is\n",
                     std::getenv("DISPLAY"));
        // The environment's driver would win over a hint.
        setenv("SDL_VIDEODRIVER", x11Driver, 1);
        return startOnX11(*display.desktop);
    }
    const std::string why = startWayland();
    if (!why.empty()) {
        sayNoDisplay(display, why + ", and ");
        return std::nullopt;
    }
    // The compositor scales a window for its screen itself.
    return Started{{}, smallestScale};
}

std::optional<Started> startDriver()
{
    const std::string driver = askedDriver();
    if (driver == waylandDriver) {
        return startAskingForWayland();
    }
    if (driver != x11Driver) {
        if (!startVideo(false)) {
            std::fprintf(stderr, "qxstakko: SDL could not start its video (%s); unset SDL_VIDEODRIVER or reinstall "
                                 "libsdl2-2.0-0\n", sdlReason().c_str());
            return std::nullopt;
        }
        return Started{{}, desktopScale(std::getenv("GDK_SCALE"), std::nullopt)};
    }
    const X11Display display = askX11Display();
    if (!display.desktop.has_value()) {
        sayNoDisplay(display, "");
        return std::nullopt;
    }
    return startOnX11(*display.desktop);
}

FontHandle openBoxFont(int scale)
{
    const std::optional<FontFile> file = findCjkFont();
    if (!file.has_value()) {
        std::fprintf(stderr,
                     "qxstakko: no font for the message boxes' Chinese: fontconfig finds none with the "
                     "characters of %s; install fonts-wqy-microhei\n",
                     okLabel);
        return nullptr;
    }
    FontHandle font(TTF_OpenFontIndex(file->path.c_str(), boxFontSize * scale, file->index));
    if (font == nullptr) {
        std::fprintf(stderr, "qxstakko: cannot open the font %s (%s); install fonts-wqy-microhei\n",
                     file->path.c_str(), sdlReason().c_str());
    }
    return font;
}

// The keyboard plays without them, so pads SDL cannot reach are said once and
// the game goes on.
void startGamepads()
{
    // The host looks at the pads itself (desktop/gamepads.h).
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // A pad's face buttons by their place, as the game's table names them, whatever their labels.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "qxstakko: SDL cannot reach gamepads (%s); the keyboard plays\n", sdlReason().c_str());
    }
}

}  // namespace

std::unique_ptr<Screen> startScreen(std::optional<int> scale)
{
    // Ctrl+C and kill end the game as they end any program, even while a box is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A game in a window on the desktop leaves the screen saver alone, as the Windows program does.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The windows' pictures go straight to the screen (on X11 through shared
    // memory where it can) rather than through an OpenGL renderer, which
    // without a graphics card is a software rasteriser of many threads and a
    // hundred megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto libraries = std::make_unique<SdlLibraries>();
    const std::optional<Started> started = startDriver();
    if (!started.has_value()) {
        return nullptr;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "qxstakko: SDL_ttf could not start (%s); reinstall libsdl2-ttf-2.0-0\n",
                     sdlReason().c_str());
        return nullptr;
    }
    const int shownAt = scale.value_or(defaultScale(started->desktopScale, monitorsNow(started->heads).front()));
    FontHandle font = openBoxFont(shownAt);
    if (font == nullptr) {
        return nullptr;
    }
    return std::make_unique<Screen>(std::move(libraries), std::move(font), started->heads, shownAt);
}

std::unique_ptr<Host> startHost(std::optional<int> scale)
{
    std::unique_ptr<Screen> screen = startScreen(scale);
    if (screen == nullptr) {
        return nullptr;
    }
    startGamepads();
    return std::make_unique<Host>(std::move(screen));
}

}  // namespace desktop
