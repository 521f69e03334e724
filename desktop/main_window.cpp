#include "desktop/main_window.h"

#include <vector>

#include "desktop/gbk_text.h"
#include "desktop/window_icon.h"
#include "desktop/x11_window_hints.h"
#include "headless/control.h"

namespace desktop {

namespace {

// COLORREF is 0x00BBGGRR: red in the lowest byte.
constexpr Uint32 layerPixelFormat = SDL_PIXELFORMAT_XBGR8888;
constexpr int bytesPerPixel = 4;

}  // namespace

void MainWindow::follow()
{
    const HWND shown = headless::mainWindow();
    const headless::WindowInfo info = headless::window(shown);
    if (!info.exists) {
        window.reset();
        visible = false;
        return;
    }
    if (window == nullptr && !info.visible) {
        return;
    }
    const POINT wanted = headless::clientOrigin(shown);
    if (window == nullptr) {
        origin = wanted;
        make(info.clientWidth, info.clientHeight, gbkToUtf8(info.title).c_str());
    }
    if (wanted.x != origin.x || wanted.y != origin.y) {
        origin = wanted;
        SDL_SetWindowPosition(window.get(), origin.x, origin.y);
    }
    if (info.clientWidth != width || info.clientHeight != height) {
        width = info.clientWidth;
        height = info.clientHeight;
        SDL_SetWindowSize(window.get(), width, height);
    }
    if (info.visible != visible) {
        visible = info.visible;
        if (visible) {
            SDL_ShowWindow(window.get());
            takeFocus();
        } else {
            SDL_HideWindow(window.get());
        }
    }
    if (visible) {
        present(shown, width, height);
    }
}

void MainWindow::takeFocus()
{
    if (window != nullptr && visible) {
        SDL_RaiseWindow(window.get());
        SDL_SetWindowInputFocus(window.get());
    }
}

Uint32 MainWindow::id() const
{
    return window == nullptr ? 0 : SDL_GetWindowID(window.get());
}

// Made hidden and shown by follow(); not resizable, as the program's frame has no sizing border.
void MainWindow::make(int clientWidth, int clientHeight, const char* title)
{
    width = clientWidth;
    height = clientHeight;
    window.reset(SDL_CreateWindow(title, origin.x, origin.y, width, height, SDL_WINDOW_HIDDEN));
    if (window == nullptr) {
        sdlFailed("make the game's window");
    }
    const SurfaceHandle icon = makeWindowIcon();
    SDL_SetWindowIcon(window.get(), icon.get());
    describeMainWindow(window.get());
}

// The surface as it is, converted pixel by pixel: nothing scaled or smoothed.
void MainWindow::present(HWND shown, int clientWidth, int clientHeight)
{
    const std::vector<COLORREF> pixels = headless::clientPixels(shown);
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) {
        sdlFailed("draw into the game's window");
    }
    if (surface->w != clientWidth || surface->h != clientHeight || pixels.empty()) {
        return;
    }
    SDL_ConvertPixels(clientWidth, clientHeight, layerPixelFormat, pixels.data(), clientWidth * bytesPerPixel,
                      surface->format->format, surface->pixels, surface->pitch);
    SDL_UpdateWindowSurface(window.get());
}

}  // namespace desktop
