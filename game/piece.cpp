/*
 * Keeps a shape's type, orientation, mask and sixteen squares in step. Colour follows the type,
 * and the mask follows type and orientation, so each change of either looks the mask up again;
 * placeAt alone moves the squares.
 */
#include "game/piece.h"

#include "draw/cell_size.h"
#include "game/shape_table.h"

void Piece::setShape(int newType)
{
    type = newType;
    orientation = 0;
    colourSquares();
    mask = shapeMask(type, orientation);
}

int Piece::getType() const
{
    return type;
}

void Piece::setOrientation(int newOrientation)
{
    orientation = newOrientation;
    mask = shapeMask(type, orientation);
}

int Piece::getOrientation() const
{
    return orientation;
}

void Piece::copyShape(const Piece& other)
{
    type = other.getType();
    orientation = other.getOrientation();
    colourSquares();
    mask = shapeMask(type, orientation);
}

void Piece::placeAt(PixelPair origin)
{
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            squares[r * 4 + k].setPosition({origin.top + r * cellHeight, origin.left + k * cellWidth});
        }
    }
}

int Piece::maskAt(int row, int col) const
{
    return mask[row * 4 + col];
}

// Erasing uses the present mask and places, so a caller must erase before it turns, reshapes or
// moves the piece.
void Piece::paint(bool visible) const
{
    for (int i = 0; i < maskSize; ++i) {
        if (mask[i] != 0) {
            squares[i].paint(visible);
        }
    }
}

void Piece::colourSquares()
{
    for (Cell& square : squares) {
        square.setColour(type);
    }
}
