#include "desktop/start_up.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "desktop/cjk_font.h"
#include "desktop/x11_errors.h"

namespace desktop {

namespace {

// Pixels from one line of text to the next in the boxes, near the platform's box font.
constexpr int boxFontSize = 14;

// An X server busy accepting other clients, as at the start of a desktop
// session when many programs connect at once, refuses a connection for a
// moment (connect fails with EAGAIN). Such a display is tried again a few
// times before the game gives up on it.
constexpr int connectionAttempts = 5;
constexpr Uint32 pauseBetweenAttemptsMs = 50;

bool otherVideoDriverChosen()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && *driver != '\0' && std::strcmp(driver, "x11") != 0;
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

// The game plays on X11 unless SDL_VIDEODRIVER names another driver; X11 needs
// a display that answers.
bool displayAnswers()
{
    if (otherVideoDriverChosen()) {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr,
                     "qxstakko: no display to play on: DISPLAY is not set; start the game from a desktop "
                     "session\n");
        return false;
    }
    Display* connection = connectToDisplay();
    if (connection == nullptr) {
        std::fprintf(stderr,
                     "qxstakko: cannot open the display %s: no X server answers there or it refuses this "
                     "user; start the game from a desktop session\n",
                     display);
        return false;
    }
    XCloseDisplay(connection);
    return true;
}

// SDL opens connections of its own to the display that has just answered, so
// a refusal now is the busy server's.
bool startVideo()
{
    for (int attempt = 1; attempt <= connectionAttempts; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        if (otherVideoDriverChosen()) {
            return false;
        }
        SDL_Delay(pauseBetweenAttemptsMs);
    }
    return false;
}

FontHandle openBoxFont()
{
    const std::optional<FontFile> file = findCjkFont();
    if (!file.has_value()) {
        std::fprintf(stderr,
                     "qxstakko: no font for the message boxes' Chinese: fontconfig finds none with the "
                     "characters of %s; install fonts-wqy-microhei\n",
                     okLabel);
        return nullptr;
    }
    FontHandle font(TTF_OpenFontIndex(file->path.c_str(), boxFontSize, file->index));
    if (font == nullptr) {
        std::fprintf(stderr, "qxstakko: cannot open the font %s (%s); install fonts-wqy-microhei\n",
                     file->path.c_str(), TTF_GetError());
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
        std::fprintf(stderr, "qxstakko: SDL cannot reach gamepads (%s); the keyboard plays\n", SDL_GetError());
    }
}

// The platform's screen is the primary display, which SDL lists first.
SDL_Rect primaryDisplay()
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) {
        sdlFailed("find the screen's size");
    }
    return bounds;
}

}  // namespace

std::unique_ptr<Screen> startScreen()
{
    if (!displayAnswers()) {
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // SDL_VIDEODRIVER in the environment still wins
    // Ctrl+C and kill end the game as they end any program, even while a box is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A game in a window on the desktop leaves the screen saver alone, as the Windows program does.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The windows' pictures go straight to the X server (shared memory where it can) rather than through
    // an OpenGL renderer, which without a graphics card is a software rasteriser of many threads and
    // a hundred megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto libraries = std::make_unique<SdlLibraries>();
    // Before SDL's video starts and again after it (desktop/x11_errors.h).
    handleX11Errors();
    if (!startVideo()) {
        std::fprintf(stderr, "qxstakko: SDL could not start its video (%s); unset SDL_VIDEODRIVER or reinstall "
                             "libsdl2-2.0-0\n", SDL_GetError());
        return nullptr;
    }
    handleX11Errors();
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "qxstakko: SDL_ttf could not start (%s); reinstall libsdl2-ttf-2.0-0\n",
                     TTF_GetError());
        return nullptr;
    }
    FontHandle font = openBoxFont();
    if (font == nullptr) {
        return nullptr;
    }
    return std::make_unique<Screen>(std::move(libraries), std::move(font), primaryDisplay());
}

std::unique_ptr<Host> startHost()
{
    std::unique_ptr<Screen> screen = startScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    startGamepads();
    return std::make_unique<Host>(std::move(screen));
}

}  // namespace desktop
