/*
 * Collects monitor rectangles and text resolution from one open X connection, which the caller
 * keeps. Either half can come back empty without affecting the other, and the resolution parser
 * needs only the resource text, no display.
 */
#include "desktop/x11_desktop.h"

#include <X11/Xresource.h>
#include <X11/extensions/Xinerama.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

namespace desktop {

namespace {

// Past any screen's; a larger value is no resolution.
constexpr double largestDpi = 10000;

// One deleter for both Xlib allocations; the pointer type picks the matching release call.
struct XRelease {
    void operator()(XineramaScreenInfo* screens) const { XFree(screens); }
    void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};

std::vector<SDL_Rect> xineramaHeads(Display* connection)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XineramaQueryExtension(connection, &eventBase, &errorBase) || !XineramaIsActive(connection)) {
        return {};
    }
    int count = 0;
    const std::unique_ptr<XineramaScreenInfo, XRelease> screens(XineramaQueryScreens(connection, &count));
    std::vector<SDL_Rect> heads;
    for (int index = 0; screens != nullptr && index < count; ++index) {
        const XineramaScreenInfo& screen = screens.get()[index];
        heads.push_back(SDL_Rect{screen.x_org, screen.y_org, screen.width, screen.height});
    }
    return heads;
}

}  // namespace

X11Desktop readX11Desktop(Display* connection)
{
    // The resource string belongs to the connection and is not freed here; it is null when the
    // property is unset, which xftDpi accepts.
    return X11Desktop{xineramaHeads(connection), xftDpi(XResourceManagerString(connection))};
}

std::optional<int> xftDpi(const char* resources)
{
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    const std::unique_ptr<_XrmHashBucketRec, XRelease> database(XrmGetStringDatabase(resources));
    char* type = nullptr;
    XrmValue value{};
    if (database == nullptr || !XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) ||
        value.addr == nullptr) {
        return std::nullopt;
    }
    const std::string_view text(value.addr);
    double dpi = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi, std::chars_format::fixed);
    // The whole value must be a number: "96dpi" and "1e2" leave characters unread. The negated
    // range test also refuses NaN, which from_chars can parse.
    if (error != std::errc{} || end != text.data() + text.size() || !(dpi >= 1 && dpi <= largestDpi)) {
        return std::nullopt;
    }
    // Rounds to nearest, so 95.5 gives 96.
    return static_cast<int>(std::lround(dpi));
}

}  // namespace desktop
