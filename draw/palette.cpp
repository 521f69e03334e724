#include "draw/palette.h"

namespace {

std::array<PaletteEntry, paletteSize> createPalette()
{
    std::array<PaletteEntry, paletteSize> entries{};
    for (int i = 0; i < paletteSize; ++i) {
        const PaletteColours& colours = paletteColours[i];
        entries[i].fillBrush = CreateSolidBrush(colours.fill);
        entries[i].lightPen = CreatePen(PS_SOLID, 1, colours.light);
        entries[i].darkPen = CreatePen(PS_SOLID, 1, colours.dark);
    }
    return entries;
}

}  // namespace

// Both live in this one file so that the palette is created before the
// background brush, as the order of definitions fixes.
const std::array<PaletteEntry, paletteSize> palette = createPalette();
const HBRUSH backgroundBrush = CreateSolidBrush(RGB(0, 0, 0));
