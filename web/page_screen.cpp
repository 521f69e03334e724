/*
 * Turns what the window view and the layer report into calls on the page. show() works in a fixed
 * order, the canvas first, then its visibility, then the pixels, so that a picture meets a canvas
 * already made at its window's size. showLast() sends the whole surface whatever has changed. The
 * box calls tie each dialog to an id.
 */
#include "web/page_screen.h"

#include <string>

#include "web/page_calls.h"

namespace web {

namespace {

int length(const std::string& text)
{
    return static_cast<int>(text.size());
}

}  // namespace

// A viewer's move back restarts the program, whose new main window takes the
// old one's place on the page at once, rather than the frame going meanwhile.
void PageScreen::show()
{
    host::MainWindowView::Changes changes = view.follow();
    if (changes.gone) {
        // The second look tells whether a new window already stands in for the old one; its
        // changes replace the first look's for the rest of the call.
        changes = view.follow();
        if (!changes.made) {
            qx_page_remove_screen();
            return;
        }
    }
    if (changes.made || changes.resized) {
        qx_page_make_screen(view.width(), view.height(), view.title().data(), length(view.title()));
    }
    if (changes.shown || changes.hidden) {
        qx_page_show_screen(view.visible() ? 1 : 0);
    }
    // An empty rectangle, such as one with left and right both 0, presents nothing.
    const RECT& drawn = changes.drawn;
    if (drawn.left < drawn.right && drawn.top < drawn.bottom) {
        const headless::ClientSurface surface = headless::clientSurface(view.window());
        qx_page_present(surface.pixels, surface.width, surface.height, drawn.left, drawn.top, drawn.right,
                        drawn.bottom);
    }
}

void PageScreen::showLast()
{
    const headless::ClientSurface surface = headless::clientSurface(view.window());
    if (surface.pixels == nullptr) {
        return;
    }
    if (surface.width != view.width() || surface.height != view.height()) {
        qx_page_make_screen(surface.width, surface.height, view.title().data(), length(view.title()));
    }
    qx_page_present(surface.pixels, surface.width, surface.height, 0, 0, surface.width, surface.height);
}

int PageScreen::openBox(const headless::MessageBoxRecord& box)
{
    // Ids run 1, 2, 3 and are not reused when a box closes, so a late answer cannot match a newer
    // box.
    const int id = ++boxesOpened;
    qx_page_open_box(id, box.caption.data(), length(box.caption), box.text.data(), length(box.text));
    return id;
}

void PageScreen::closeBox(int id)
{
    qx_page_close_box(id);
}

}  // namespace web
