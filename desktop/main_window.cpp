/*
 * Copies the state and the picture of the program's main window onto an SDL window. The view
 * reports what changed, and follow() applies it in a fixed order, ending with the drawn pixels.
 * There may be no SDL window before the program shows its own or after that is gone, so the calls
 * that can come then check for it first.
 */
#include "desktop/main_window.h"

#include "desktop/gbk_text.h"
#include "desktop/x11_window_hints.h"
#include "headless/control.h"

namespace desktop {

namespace {

// COLORREF is 0x00BBGGRR: red in the lowest byte.
constexpr Uint32 layerPixelFormat = SDL_PIXELFORMAT_XBGR8888;
constexpr int bytesPerPixel = 4;

}  // namespace

MainWindow::MainWindow(SDL_Point origin) : screenOrigin(origin) {}

void MainWindow::follow()
{
    const host::MainWindowView::Changes changes = view.follow();
    if (changes.gone) {
        window.reset();
        return;
    }
    // Before the rest, which needs an SDL window to act on.
    if (changes.made) {
        make();
    }
    if (changes.moved) {
        SDL_SetWindowPosition(window.get(), place().x, place().y);
    }
    if (changes.resized) {
        SDL_SetWindowSize(window.get(), view.width(), view.height());
    }
    if (changes.shown) {
        SDL_ShowWindow(window.get());
        takeFocus();
    } else if (changes.hidden) {
        SDL_HideWindow(window.get());
    }
    // An empty rectangle means there is nothing to draw. This comes after the resizing, as
    // present() gives up when the two surfaces differ in size.
    if (changes.drawn.left < changes.drawn.right && changes.drawn.top < changes.drawn.bottom) {
        present(changes.drawn);
    }
}

void MainWindow::presentAll()
{
    if (window != nullptr && view.visible()) {
        present(RECT{0, 0, view.width(), view.height()});
    }
}

void MainWindow::takeFocus()
{
    if (window != nullptr && view.visible()) {
        SDL_RaiseWindow(window.get());
        SDL_SetWindowInputFocus(window.get());
    }
}

Uint32 MainWindow::id() const
{
    return window == nullptr ? 0 : SDL_GetWindowID(window.get());
}

// Made hidden and shown by follow(); not resizable, as the program's frame has no sizing border.
void MainWindow::make()
{
    window.reset(SDL_CreateWindow(gbkToUtf8(view.title()).c_str(), place().x, place().y, view.width(),
                                  view.height(), SDL_WINDOW_HIDDEN));
    if (window == nullptr) {
        sdlFailed("make the game's window");
    }
    describeWindow(window.get(), WindowKind::mainWindow);
}

// With the primary display at 1920, 0 and the program's window at 100, 50, this gives 2020, 50.
SDL_Point MainWindow::place() const
{
    return SDL_Point{screenOrigin.x + view.origin().x, screenOrigin.y + view.origin().y};
}

// The drawn part of the surface as it is, converted pixel by pixel: nothing
// scaled or smoothed.
void MainWindow::present(const RECT& drawn)
{
    const headless::ClientSurface layer = headless::clientSurface(view.window());
    // Asked for each time and not kept: SDL owns the surface, and a resize makes the old one
    // invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) {
        sdlFailed("draw into the game's window");
    }
    if (surface->w != layer.width || surface->h != layer.height || layer.pixels == nullptr) {
        return;
    }
    const SDL_Rect area{drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top};
    // The source counts in pixels: with rows of 640, an area at 10, 2 starts 2 * 640 + 10 = 1290
    // in. The target counts in bytes, by SDL's pitch, since its rows may be padded.
    const COLORREF* from = layer.pixels + static_cast<std::ptrdiff_t>(area.y) * layer.width + area.x;
    auto* to = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
               static_cast<std::ptrdiff_t>(area.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(area.w, area.h, layerPixelFormat, from, layer.width * bytesPerPixel, surface->format->format,
                      to, surface->pitch);
    SDL_UpdateWindowSurfaceRects(window.get(), &area, 1);
}

}  // namespace desktop
