// A message box's text drawn in the box's font: a line for each line feed,
// as the platform's box breaks its text.
#pragma once

#include <string>
#include <vector>

#include "desktop/sdl_handles.h"

namespace desktop {

class BoxText {
public:
    BoxText(TTF_Font* font, const std::string& utf8);

    int width() const;
    int height() const;
    void draw(SDL_Surface* target, int left, int top) const;

private:
    std::vector<SurfaceHandle> lines;  // null for an empty line
    int lineHeight;
    int widest = 0;
};

}  // namespace desktop
