/*
 * Renders a text once, a surface for each line, and keeps the widest line and the line count as
 * its measure, so that drawing only copies surfaces.
 */
#include "desktop/box_text.h"

#include <algorithm>

namespace desktop {

namespace {

constexpr SDL_Color textColour{0, 0, 0, 255};

}  // namespace

BoxText::BoxText(TTF_Font* font, const std::string& utf8) : lineHeight(TTF_FontLineSkip(font))
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = utf8.find('\n', start);
        // "a\n\nb" gives "a", "" and "b"; an empty text still gives one empty line, so the height
        // is never less than one line.
        const std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        SurfaceHandle drawn;
        // An empty line stays null, as SDL_ttf can refuse text of zero width, which would look
        // like a failure here.
        if (!line.empty()) {
            drawn.reset(TTF_RenderUTF8_Blended(font, line.c_str(), textColour));
            if (drawn == nullptr) {
                sdlFailed("draw a message box's text");
            }
            widest = std::max(widest, drawn->w);
        }
        lines.push_back(std::move(drawn));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

int BoxText::width() const
{
    return widest;
}

int BoxText::height() const
{
    return lineHeight * static_cast<int>(lines.size());
}

void BoxText::draw(SDL_Surface* target, int left, int top) const
{
    int y = top;
    for (const SurfaceHandle& line : lines) {
        if (line != nullptr) {
            SDL_Rect place{left, y, line->w, line->h};
            SDL_BlitSurface(line.get(), nullptr, target, &place);
        }
        y += lineHeight;
    }
}

}  // namespace desktop
