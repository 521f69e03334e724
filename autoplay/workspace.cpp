/*
 * Sizes the autoplayer's layers to one well and loads the position a search starts from; only the
 * base is filled, since search copies it into the first layer for each trial.
 */
#include "autoplay/auto_player.h"
#include "game/piece.h"

AutoPlayer::AutoPlayer(int rows, int columns)
    : base(rows, columns),
      first(rows, columns),
      second(rows, columns),
      evaluation(rows, columns),
      drops(first, evaluation)
{
}

void AutoPlayer::load(Layer::Grid occupied, const int* rowFill, int stackTop, const Piece& current,
                      const Piece& next, GridPosition position, int orientation)
{
    base.load(occupied, rowFill, stackTop);
    currentRow = position.row;
    currentCol = position.column;
    // The next piece starts from the top row, however far the current one has fallen.
    nextRow = 0;
    nextCol = spawnColumnFor(gridWidthFor(base.getColumns()));
    currentType = current.getType();
    nextType = next.getType();
    currentOrientation = orientation;
}
