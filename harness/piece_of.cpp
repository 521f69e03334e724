/*
 * Builds a piece by setting its shape, then its orientation.
 */
#include "harness/piece_of.h"

Piece pieceOf(int type, int orientation)
{
    Piece piece;
    piece.setShape(type);
    piece.setOrientation(orientation);
    return piece;
}
