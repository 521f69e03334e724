// A piece with a shape, for tests and benchmarks that hand pieces to the game's code.
#pragma once

#include "game/piece.h"

// The piece of that type in that orientation; its squares keep no place.
Piece pieceOf(int type, int orientation = 0);
