// What tests can read of a window.
#include "headless/control.h"

#include <utility>

#include "headless/handle_values.h"
#include "headless/png_writer.h"
#include "headless/window_table.h"

namespace headless {

namespace {

// The value the platform's loader gives the program's own instance.
constexpr std::uintptr_t instanceValue = 0x400000;

}  // namespace

HINSTANCE programInstance()
{
    return layer::handleFrom<HINSTANCE>(instanceValue);
}

// A destroyed window still has its record, so its last title, size and style can be read with
// exists false. It is reported as not enabled even when no box had disabled it. An unknown handle
// gives zeros and empty strings.
WindowInfo window(HWND window)
{
    const layer::Window* record = layer::findWindowRecord(window);
    if (record == nullptr) {
        return WindowInfo{false, RECT{}, 0, 0, false, false, 0, "", ""};
    }
    return WindowInfo{record->exists,       record->outer,          record->clientWidth,
                      record->clientHeight, record->visible,        record->exists && record->disabledBy == 0,
                      record->style,        record->className,      record->title};
}

// A destroyed window keeps its last picture.
COLORREF pixel(HWND window, int x, int y)
{
    const layer::Window* record = layer::findWindowRecord(window);
    if (record == nullptr || x < 0 || y < 0 || x >= record->clientWidth || y >= record->clientHeight) {
        return CLR_INVALID;
    }
    // Rows lie one after another from the top: with a client width of 640, x 5 and y 2 give index
    // 1285. The cast widens before multiplying.
    return record->pixels[static_cast<std::size_t>(y) * record->clientWidth + x];
}

// A copy, which later drawing does not change.
std::vector<COLORREF> clientPixels(HWND window)
{
    const layer::Window* record = layer::findWindowRecord(window);
    return record == nullptr ? std::vector<COLORREF>{} : record->pixels;
}

// No copy is made: the pointer leads into the window's own pixels and holds only while that vector
// is neither resized nor destroyed.
ClientSurface clientSurface(HWND window)
{
    const layer::Window* record = layer::findWindowRecord(window);
    if (record == nullptr) {
        return ClientSurface{nullptr, 0, 0};
    }
    return ClientSurface{record->pixels.data(), record->clientWidth, record->clientHeight};
}

// Reading also resets the area, so a second call with no drawing between gives an empty rectangle.
RECT takeDrawnArea(HWND window)
{
    layer::Window* record = layer::findWindowRecord(window);
    return record == nullptr ? RECT{} : std::exchange(record->drawn, RECT{});
}

bool savePng(HWND window, const std::string& path)
{
    const layer::Window* record = layer::findWindowRecord(window);
    return record != nullptr && layer::writePng(path, record->clientWidth, record->clientHeight, record->pixels);
}

}  // namespace headless
