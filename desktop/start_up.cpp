#include "desktop/start_up.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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

// X11 needs a display that answers; what the host reads of it comes with the
// answer. `before` says why the game tried no other first, for the line that
// says there is no display.
std::optional<X11Desktop> x11Display(const std::string& before)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "qxstakko: no display to play on: %sDISPLAY is not set; start the game from a desktop "
                             "session\n", before.c_str());
        return std::nullopt;
    }
    Display* connection = connectToDisplay();
    if (connection == nullptr) {
        std::fprintf(stderr,
                     "qxstakko: %scannot open the display %s: no X server answers there or it refuses this "
                     "user; start the game from a desktop session\n",
                     before.c_str(), display);
        return std::nullopt;
    }
    X11Desktop desktop = readX11Desktop(connection);
    XCloseDisplay(connection);
    return desktop;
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

// With the renderer SDL's Wayland driver needs asked for.
std::string startWayland()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    const std::string why = startWaylandVideo();
    // Another driver draws without a renderer again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return why;
}

// SDL on the X display that has answered, with Xlib's handlers the program's.
bool startX11()
{
    // Before SDL's video starts and again after it (desktop/x11_errors.h).
    handleX11Errors();
    if (!startVideo(true)) {
        std::fprintf(stderr, "qxstakko: SDL could not start its video on X11 (%s); reinstall libsdl2-2.0-0\n",
                     sdlReason().c_str());
        return false;
    }
    handleX11Errors();
    noteEventTimes();
    return true;
}

// The monitors' Xinerama heads and the desktop's scale, once a driver has
// started; nothing when none could.
struct Started {
    std::vector<SDL_Rect> heads;
    int desktopScale;
};

std::optional<Started> startDriver()
{
    const std::string driver = askedDriver();
    const char* gdkScale = std::getenv("GDK_SCALE");
    if (driver != x11Driver && driver != waylandDriver) {
        if (!startVideo(false)) {
            std::fprintf(stderr, "qxstakko: SDL could not start its video (%s); unset SDL_VIDEODRIVER or reinstall "
                                 "libsdl2-2.0-0\n", sdlReason().c_str());
            return std::nullopt;
        }
        return Started{{}, desktopScale(gdkScale, std::nullopt)};
    }
    std::string waylandFailed;
    if (driver == waylandDriver) {
        waylandFailed = startWayland();
        if (waylandFailed.empty()) {
            // The compositor scales a window for its screen itself.
            return Started{{}, smallestScale};
        }
        // The environment's driver would win over a hint.
        setenv("SDL_VIDEODRIVER", x11Driver, 1);
    }
    const std::optional<X11Desktop> desktop = x11Display(waylandFailed.empty() ? "" : waylandFailed + ", and ");
    if (!desktop.has_value()) {
        return std::nullopt;
    }
    if (!waylandFailed.empty()) {
        std::fprintf(stderr, "qxstakko: %s; the game plays on the X display %s instead\n", waylandFailed.c_str(),
                     std::getenv("DISPLAY"));
    }
    if (!startX11()) {
        return std::nullopt;
    }
    return Started{desktop->heads, desktopScale(gdkScale, desktop->dpi)};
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
