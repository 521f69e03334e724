/*
 * Sizes, opens and paints a message box as an SDL window, then turns its events into a single
 * answer. The constructor measures the text first, because the window's size follows from it, and
 * paints before it takes the focus. Afterwards events arrive through handle, which sets a flag
 * that answered reports; no method here closes the window on an answer. Painting and hit testing
 * both take the button's place from okButton, so the two agree.
 */
#include "desktop/box_window.h"

#include <algorithm>

#include "desktop/cjk_font.h"
#include "desktop/key_mapping.h"
#include "desktop/monitors.h"
#include "desktop/window_activation.h"
#include "desktop/x11_window_hints.h"

namespace desktop {

namespace {

// The box's layout at a scale of 1: the text on white with a margin all
// round, above a grey band that holds the button at its right.
constexpr int margin = 20;
constexpr int narrowest = 180;
constexpr int bandHeight = 44;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 26;
constexpr int buttonRightGap = 12;

constexpr SDL_Color textBackground{255, 255, 255, 255};
constexpr SDL_Color bandColour{240, 240, 240, 255};
constexpr SDL_Color buttonFace{225, 225, 225, 255};
// The default button's border.
constexpr SDL_Color buttonBorder{0, 120, 215, 255};

void fill(SDL_Surface* surface, const SDL_Rect& area, const SDL_Color& colour)
{
    SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

}  // namespace

// Width and height are computed from text and scale, so those members must stay declared before
// them in the class. At scale 2 with text 300 wide, the width is the largest of 360, 300 + 80 =
// 380 and 208, so 380.
BoxWindow::BoxWindow(TTF_Font* font, const std::string& caption, const std::string& boxText, int boxScale,
                     const SDL_Rect& monitor)
    : text(font, boxText),
      label(font, okLabel),
      scale(boxScale),
      width(std::max({narrowest * scale, text.width() + 2 * margin * scale, (buttonWidth + 2 * buttonRightGap) * scale})),
      height(text.height() + (2 * margin + bandHeight) * scale)
{
    const SDL_Point place = centredOn(monitor, width, height);
    window.reset(SDL_CreateWindow(caption.c_str(), place.x, place.y, width, height, SDL_WINDOW_HIDDEN));
    if (window == nullptr) {
        sdlFailed("open a message box");
    }
    // The window is still hidden here, so its kind is set before it is first shown.
    describeWindow(window.get(), WindowKind::messageBox);
    SDL_ShowWindow(window.get());
    draw();
    takeFocus();
}

Uint32 BoxWindow::id() const
{
    return SDL_GetWindowID(window.get());
}

bool BoxWindow::answered() const
{
    return done;
}

SDL_Rect BoxWindow::okButton() const
{
    // The button is centred in the band's height: at scale 1 its top is 44 - 9 = 35 above the
    // window's bottom, which leaves 9 above and below it.
    return SDL_Rect{width - (buttonRightGap + buttonWidth) * scale,
                    height - (bandHeight - (bandHeight - buttonHeight) / 2) * scale, buttonWidth * scale,
                    buttonHeight * scale};
}

void BoxWindow::keepAbove(Uint32 ownerWindowId)
{
    SDL_Window* owner = SDL_GetWindowFromID(ownerWindowId);
    // An owner that no longer exists or is hidden leaves the box a plain window.
    if (owner != nullptr && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN) != 0) {
        SDL_SetWindowModalFor(window.get(), owner);
    }
}

void BoxWindow::takeFocus()
{
    activate(window.get());
}

void BoxWindow::answer()
{
    done = true;
}

void BoxWindow::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: {
        const host::KeyPress press = keyPress(event.key.keysym);
        // Once set, done stays set, whatever keys follow.
        done = done || press.kind == host::KeyPress::Kind::closeWindow ||
               (press.kind == host::KeyPress::Kind::keyDown && host::answersBox(press.virtualKey));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Every press rewrites the flag, so one outside the button or with another mouse button
        // cancels an earlier one.
        pressedOnButton = event.button.button == SDL_BUTTON_LEFT && onButton(event.button.x, event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // A click is a press and a release both on the button.
        done = done || (pressedOnButton && event.button.button == SDL_BUTTON_LEFT &&
                        onButton(event.button.x, event.button.y));
        pressedOnButton = false;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            done = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            draw();
        }
        break;
    default:
        break;
    }
}

bool BoxWindow::onButton(int x, int y) const
{
    const SDL_Point point{x, y};
    const SDL_Rect button = okButton();
    return SDL_PointInRect(&point, &button) == SDL_TRUE;
}

void BoxWindow::draw() const
{
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) {
        sdlFailed("draw a message box");
    }
    const int band = bandHeight * scale;
    fill(surface, SDL_Rect{0, 0, width, height - band}, textBackground);
    fill(surface, SDL_Rect{0, height - band, width, band}, bandColour);
    const SDL_Rect button = okButton();
    fill(surface, button, buttonBorder);
    // Painted over the border's rectangle and inset by scale on each side, which leaves a border
    // that thick.
    fill(surface, SDL_Rect{button.x + scale, button.y + scale, button.w - 2 * scale, button.h - 2 * scale}, buttonFace);
    text.draw(surface, margin * scale, margin * scale);
    label.draw(surface, button.x + (button.w - label.width()) / 2, button.y + (button.h - label.height()) / 2);
    SDL_UpdateWindowSurface(window.get());
}

}  // namespace desktop
