/*
 * Mirrors the layer's main window in one SDL window. follow() takes the changes the view reports
 * and applies them in a fixed order: drop, make, move, resize, show or hide, then draw. present()
 * draws for both follow() and presentAll(), and remembers the size of the surface it last drew on
 * to tell when to start again from black. While there is no window, the other public methods do
 * nothing or report none.
 */
#include "desktop/main_window.h"

#include <cstdio>

#include "desktop/gbk_text.h"
#include "desktop/scale.h"
#include "desktop/scaled_copy.h"
#include "desktop/window_activation.h"
#include "desktop/x11_window_hints.h"
#include "headless/control.h"

namespace desktop {

MainWindow::MainWindow(SDL_Point origin, int pixelScale) : screenOrigin(origin), scale(pixelScale) {}

void MainWindow::follow()
{
    const host::MainWindowView::Changes changes = view.follow();
    if (changes.gone) {
        // The return matters: the steps below hand the window to SDL without checking it.
        window.reset();
        return;
    }
    if (changes.made) {
        make();
    }
    if (changes.moved) {
        SDL_SetWindowPosition(window.get(), place().x, place().y);
    }
    if (changes.resized) {
        SDL_SetWindowSize(window.get(), view.width() * scale, view.height() * scale);
    }
    if (changes.shown) {
        SDL_ShowWindow(window.get());
        takeFocus();
    } else if (changes.hidden) {
        SDL_HideWindow(window.get());
    }
    // An empty rectangle draws nothing. Drawing comes last, so it lands on a window already made
    // and resized.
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
        activate(window.get());
    }
}

void MainWindow::toggleFullScreen()
{
    if (window == nullptr || !view.visible()) {
        return;
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test is true
    // in either full screen mode.
    const bool fullScreen = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window.get(), fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "qxstakko: SDL could not %s full screen (%s); the game goes on\n",
                     fullScreen ? "leave" : "go", sdlReason().c_str());
    }
}

std::optional<SDL_Rect> MainWindow::shownArea() const
{
    if (window == nullptr || !view.visible()) {
        return std::nullopt;
    }
    SDL_Rect area{};
    SDL_GetWindowPosition(window.get(), &area.x, &area.y);
    SDL_GetWindowSize(window.get(), &area.w, &area.h);
    return area;
}

Uint32 MainWindow::id() const
{
    return window == nullptr ? 0 : SDL_GetWindowID(window.get());
}

// Made hidden and shown by follow(); not resizable, as the program's frame has no sizing border.
void MainWindow::make()
{
    window.reset(SDL_CreateWindow(gbkToUtf8(view.title()).c_str(), place().x, place().y, view.width() * scale,
                                  view.height() * scale, SDL_WINDOW_HIDDEN));
    if (window == nullptr) {
        sdlFailed("make the game's window");
    }
    describeWindow(window.get(), WindowKind::mainWindow);
}

SDL_Point MainWindow::place() const
{
    // Only the layer's coordinates are scaled; screenOrigin is in desktop pixels already. With
    // screenOrigin (1920, 0), a view origin of (100, 50) and scale 2, the result is (2120, 100).
    return SDL_Point{screenOrigin.x + view.origin().x * scale, screenOrigin.y + view.origin().y * scale};
}

// The drawn part of the picture as it is; the whole of it, on black, on a
// surface of a new size, as the window manager's full screen or its end makes.
void MainWindow::present(const RECT& drawn)
{
    const headless::ClientSurface layer = headless::clientSurface(view.window());
    // Asked for at each drawing, since a resize invalidates the surface SDL gave before.
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) {
        sdlFailed("draw into the game's window");
    }
    // Leaves before surfaceSize is updated, so the next drawing still sees a new size and paints
    // the black.
    if (layer.pixels == nullptr) {
        return;
    }
    SDL_Rect area{drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top};
    const bool newSize = surface->w != surfaceSize.x || surface->h != surfaceSize.y;
    if (newSize) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // The fill wiped the old picture too, so the whole layer is copied, not just the drawn
        // part.
        area = SDL_Rect{0, 0, layer.width, layer.height};
        surfaceSize = SDL_Point{surface->w, surface->h};
    }
    const PictureOnSurface picture = pictureOn(surface->w, surface->h, layer.width, layer.height);
    const SDL_Rect shown = copyScaled(layer, area, surface, picture.origin, picture.scale);
    if (newSize) {
        // The black around the picture lies outside the copied rectangle, so a new size needs the
        // whole window updated.
        SDL_UpdateWindowSurface(window.get());
    } else if (shown.w > 0) {
        SDL_UpdateWindowSurfaceRects(window.get(), &shown, 1);
    }
}

}  // namespace desktop
