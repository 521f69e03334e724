// The playfield as text, to compare a well with the picture a test expects.
#pragma once

#include <string>
#include <vector>

#include "game/board.h"

// The bottom count rows of the playfield (every row when count is left out or
// larger than the well), top row first, one character a playfield column: '.'
// for a free square, the colour digit of a locked one.
std::vector<std::string> wellPicture(const Board& board, int count = -1);
// The same with 'X' for every locked square, where the colours do not matter.
std::vector<std::string> wellShape(const Board& board, int count = -1);

// Everything a move can change, as text: the falling piece's shape, box and
// pixel origin, the preview's type, stackTop, the row fills and the well with its
// colours. Two equal states show that an operation changed nothing.
std::string boardState(const Board& board);
