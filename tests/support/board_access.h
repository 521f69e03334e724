// Direct access to a Board's private state, for test fixtures.
//
// A fixture lays out a well from a text picture and puts the falling piece where
// a case needs it, then runs the game's own operations on it. Nothing here paints:
// call Board::paint(true) to show a layout.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "draw/cell.h"
#include "game/board.h"
#include "game/grid_layout.h"

struct BoardAccess {
    // Lays out the playfield from a picture of its bottom rows (picture_well.h):
    // its squares and colours, row fills and stackTop. A picture that fails the
    // test leaves the board as it was.
    static bool layWell(Board& board, const std::vector<std::string>& bottomRows);
    // For wells whose stackTop stands above the highest locked square, as after a
    // lock whose box rows above its squares were counted.
    static void setStackTop(Board& board, int stackTop);

    // Gives the falling piece a shape and puts its box at a grid row and playfield
    // column, with pieceOrigin and the piece's squares moved along.
    static void placeCurrent(Board& board, int type, int orientation, GridPosition position);
    // Gives the preview piece a new type, in orientation 0.
    static void setNextType(Board& board, int type);

    static GridPosition probe(const Board& board);  // the last position a shift or step tested
    static GridPosition spawn(const Board& board);
    static PixelPair spawnOrigin(const Board& board);
    static PixelPair previewOrigin(const Board& board);
    static PixelPair origin(const Board& board);  // the board's top-left corner
    static PixelPair cellPosition(const Board& board, int row, int gridColumn);
    static HWND window(const Board& board);
};
