// One shape on screen: its type, orientation and the 16 squares of its 4 x 4 box.
#pragma once

#include "draw/cell.h"
#include "game/shape_table.h"

class Piece {
public:
    // A piece has no defaults: its owner gives it a shape and a place before painting it.
    void setShape(int type);  // orientation 0; every square takes the type as its colour
    int getType() const;
    void setOrientation(int orientation);  // 0..3, unchecked
    int getOrientation() const;
    // Takes type and orientation from another piece; the squares keep their places.
    void copyShape(const Piece& other);
    // Square (r, k) goes to {origin.top + r * cellHeight, origin.left + k * cellWidth}.
    void placeAt(PixelPair origin);
    int maskAt(int row, int col) const;  // 0 or 1; row and col 0..3, unchecked
    // Paints, or erases, the four squares under the mask and no others.
    void paint(bool visible) const;

private:
    void colourSquares();

    int type = 0;
    int orientation = 0;
    Cell squares[16];
    const unsigned char* mask = shapeMask(0, 0);
};
