// The fixed colours of everything the game shows.
#pragma once

#include <windows.h>

#include <array>

struct PaletteEntry {
    HBRUSH fillBrush;
    HPEN lightPen;  // top and left edges
    HPEN darkPen;   // right and bottom edges
};

constexpr int paletteSize = 10;
constexpr int outerFrameColour = 8;
constexpr int innerFrameColour = 9;

struct PaletteColours {
    COLORREF fill;
    COLORREF light;
    COLORREF dark;
};

// Colours 0 to 6 are the seven piece types; 7 is unused; 8 is the raised outer
// frame; 9 the sunken inner well, whose pens are swapped so that it looks pressed in.
constexpr std::array<PaletteColours, paletteSize> paletteColours{{
    {RGB(0, 190, 190), RGB(0, 255, 255), RGB(0, 130, 130)},
    {RGB(190, 0, 0), RGB(255, 0, 0), RGB(130, 0, 0)},
    {RGB(0, 0, 190), RGB(0, 0, 255), RGB(0, 0, 130)},
    {RGB(0, 190, 0), RGB(0, 255, 0), RGB(0, 130, 0)},
    {RGB(190, 0, 190), RGB(255, 0, 255), RGB(130, 0, 130)},
    {RGB(190, 190, 0), RGB(255, 255, 0), RGB(130, 130, 0)},
    {RGB(115, 115, 115), RGB(155, 155, 155), RGB(75, 75, 75)},
    {RGB(199, 195, 199), RGB(199, 195, 199), RGB(132, 132, 132)},
    {RGB(100, 100, 100), RGB(140, 140, 140), RGB(60, 60, 60)},
    {RGB(0, 0, 0), RGB(60, 60, 60), RGB(140, 140, 140)},
}};

// Created during static initialisation, entry 0 first and within each entry the
// brush, the light pen, then the dark pen; never deleted.
extern const std::array<PaletteEntry, paletteSize> palette;
// Black, for erasing squares.
extern const HBRUSH backgroundBrush;
