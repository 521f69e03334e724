// A message box on the screen: a window of its own titled with the caption,
// the text, and an OK button ("确定"). Return, Space, Escape, Alt+F4, the close
// button or a click on OK answer it.
#pragma once

#include <string>

#include "desktop/box_text.h"
#include "desktop/sdl_handles.h"

namespace desktop {

class BoxWindow {
public:
    // Caption and text in UTF-8, in the font opened at the host's scale, which
    // the box's layout follows. The box opens in front, with the keyboard,
    // centred on the monitor.
    BoxWindow(TTF_Font* font, const std::string& caption, const std::string& text, int scale,
              const SDL_Rect& monitor);

    Uint32 id() const;
    bool answered() const;
    // The OK button in the window's coordinates.
    SDL_Rect okButton() const;

    // A box the main window owns stays in front of it while the owner is shown,
    // as an owned window does: transient for it and modal.
    void keepAbove(Uint32 ownerWindowId);
    // In front, with the keyboard.
    void takeFocus();
    // As a key typed in it that answers it.
    void answer();

    // An event of this window: a key press, a click, the close button, or
    // being uncovered, which draws it again.
    void handle(const SDL_Event& event);
    void draw() const;

private:
    bool onButton(int x, int y) const;

    BoxText text;
    BoxText label;
    int scale;
    int width;
    int height;
    WindowHandle window;
    bool pressedOnButton = false;
    bool done = false;
};

}  // namespace desktop
