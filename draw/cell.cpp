/*
 * Turns a stored place and colour index into pixels through GDI. Setting either shows nothing
 * until paint runs. paint reads the shared cellWidth and cellHeight at each call, so a caller that
 * changes them resizes the square it paints next.
 */
#include "draw/cell.h"

#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "draw/palette.h"

void Cell::setColour(int newColour)
{
    colour = newColour;
}

int Cell::getColour() const
{
    return colour;
}

void Cell::setPosition(PixelPair origin)
{
    top = origin.top;
    left = origin.left;
}

PixelPair Cell::getPosition() const
{
    return {top, left};
}

void Cell::paint(bool visible) const
{
    const int width = cellWidth;
    const int height = cellHeight;
    RECT area;
    if (!visible) {
        SetRect(&area, left, top, left + width, top + height);
        FillRect(windowDc, &area, backgroundBrush);
        return;
    }
    // Lines leave out their end point and rectangles their right and bottom
    // edges, so each coordinate below is one past the last pixel it covers.
    const PaletteEntry& entry = palette[colour];
    SelectObject(windowDc, entry.lightPen);
    MoveToEx(windowDc, left, top, nullptr);
    LineTo(windowDc, left + width - 1, top);
    MoveToEx(windowDc, left, top, nullptr);
    LineTo(windowDc, left, top + height - 1);
    // With a 25-pixel cell at 0, the light edges run over pixels 0 to 23, the fill covers 1 to 22
    // and the dark edges lie on 23, which leaves pixel 24 as the gap.
    SetRect(&area, left + 1, top + 1, left + width - 2, top + height - 2);
    FillRect(windowDc, &area, entry.fillBrush);
    SelectObject(windowDc, entry.darkPen);
    MoveToEx(windowDc, left + width - 2, top + 1, nullptr);
    LineTo(windowDc, left + width - 2, top + height - 1);
    MoveToEx(windowDc, left + 1, top + height - 2, nullptr);
    LineTo(windowDc, left + width - 1, top + height - 2);
}
