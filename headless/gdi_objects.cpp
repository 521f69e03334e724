#include "headless/gdi_objects.h"

#include <array>
#include <unordered_map>

#include "headless/handle_values.h"

namespace headless::layer {

namespace {

struct StockObject {
    GdiKind kind;
    COLORREF colour;
    bool hollow;
};

// Indexed by the GetStockObject number.
constexpr std::array<StockObject, 9> stockObjects = {{
    {GdiKind::brush, RGB(255, 255, 255), false},  // WHITE_BRUSH
    {GdiKind::brush, RGB(192, 192, 192), false},  // LTGRAY_BRUSH
    {GdiKind::brush, RGB(128, 128, 128), false},  // GRAY_BRUSH
    {GdiKind::brush, RGB(64, 64, 64), false},     // DKGRAY_BRUSH
    {GdiKind::brush, RGB(0, 0, 0), false},        // BLACK_BRUSH
    {GdiKind::brush, RGB(0, 0, 0), true},         // NULL_BRUSH
    {GdiKind::pen, RGB(255, 255, 255), false},    // WHITE_PEN
    {GdiKind::pen, RGB(0, 0, 0), false},          // BLACK_PEN
    {GdiKind::pen, RGB(0, 0, 0), true},           // NULL_PEN
}};

struct GdiTable {
    std::unordered_map<std::uintptr_t, GdiObject> objects;
    std::array<HGDIOBJ, stockObjects.size()> stock{};
};

// The game creates its palette in a static initialiser of another translation
// unit, so the table is made on first use and never destroyed: it must outlive
// every static of the program, and it survives headless::reset().
GdiTable& table()
{
    static GdiTable* const instance = new GdiTable;
    return *instance;
}

HGDIOBJ addObject(GdiObject object)
{
    const std::uintptr_t value = newHandleValue();
    table().objects.emplace(value, object);
    return handleFrom<HGDIOBJ>(value);
}

}  // namespace

const GdiObject* findGdiObject(HGDIOBJ object)
{
    const auto found = table().objects.find(valueOf(object));
    return found == table().objects.end() ? nullptr : &found->second;
}

}  // namespace headless::layer

using namespace headless::layer;

extern "C" {

HBRUSH WINAPI CreateSolidBrush(COLORREF colour)
{
    return static_cast<HBRUSH>(addObject({GdiKind::brush, colour, false}));
}

// Every pen draws one pixel wide in its colour, whatever style and width it asks for.
HPEN WINAPI CreatePen(int, int, COLORREF colour)
{
    return static_cast<HPEN>(addObject({GdiKind::pen, colour, false}));
}

HGDIOBJ WINAPI GetStockObject(int index)
{
    if (index < 0 || index >= static_cast<int>(stockObjects.size())) {
        return nullptr;
    }
    HGDIOBJ& stock = table().stock[index];
    if (stock == nullptr) {
        const StockObject& object = stockObjects[index];
        stock = addObject({object.kind, object.colour, object.hollow});
    }
    return stock;
}

}  // extern "C"
