// The rules every board keeps between two operations, as one check.
#pragma once

#include <string>

#include "game/board.h"

// Empty when all hold; otherwise one line per broken rule, naming where (the
// first few only):
//   - every wall and floor square is taken;
//   - each playfield row's fill counts its locked squares, and floor rows count 0;
//   - stackTop lies in 0..rows and no row above it holds a locked square;
//   - every locked square's colour is a piece colour, 0 to 6;
//   - every square keeps the pixel position it was built with (checked with
//     the square size in force, which must be the one the board was built with);
//   - the falling piece's box lies inside the grid and its squares inside the
//     playfield, and pieceOrigin is the pixel position of its box;
//   - both pieces have a type 0..6 in one of its distinct orientations, the
//     preview always in orientation 0.
// A locked square under the falling piece is allowed: rows pushed in or taken
// out can bring one there.
std::string checkBoardInvariants(const Board& board);
