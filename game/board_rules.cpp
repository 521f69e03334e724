#include <windows.h>

#include <algorithm>

#include "draw/cell_size.h"
#include "game/board.h"
#include "game/game_over_text.h"
#include "game/random_number.h"

// The walls and the floor are three squares thick: every square that a shift or
// step of one square, or a turn in place, reaches from a fitting position is in
// the grid, and a wall or floor square refuses it. Only a position given from
// outside the game's own moves can put the box outside the grid.
bool Board::fits(GridPosition position) const
{
    return fits(current, position);
}

bool Board::fits(const Piece& piece, GridPosition position) const
{
    const int gridColumn = position.column + wallColumns;
    if (!insideGrid(position.row, gridColumn) || !insideGrid(position.row + 3, gridColumn + 3)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (piece.maskAt(i, j) != 0 && occupied[position.row + i][gridColumn + j] != 0) {
                return false;
            }
        }
    }
    return true;
}

bool Board::spawnFits() const
{
    return fits({spawnRow, spawnCol});
}

void Board::moveLeft()
{
    shift(-1);
}

void Board::moveRight()
{
    shift(1);
}

void Board::shift(int step)
{
    probeRow = pieceRow;
    probeCol = pieceCol + step;
    if (!fits({probeRow, probeCol})) {
        return;
    }
    current.paint(false);
    pieceCol += step;
    pieceOrigin.left += step * cellWidth;
    current.placeAt(pieceOrigin);
    current.paint(true);
}

// One step up in orientation is a quarter turn clockwise on the screen; a
// shape with two orientations flips between them whichever way it turns.
int Board::turnedOrientation(bool counterClockwise) const
{
    const int old = current.getOrientation();
    if (distinctOrientations(current.getType()) == 2) {
        return old == 0 ? 1 : 0;
    }
    if (counterClockwise) {
        return (old + shapeOrientations - 1) % shapeOrientations;
    }
    return (old + 1) % shapeOrientations;
}

bool Board::turnFits(int orientation, GridPosition position) const
{
    Piece turned;
    turned.copyShape(current);
    turned.setOrientation(orientation);
    return fits(turned, position);
}

// A turn is made in place or not at all: the box never shifts to make room.
bool Board::canRotate(bool counterClockwise) const
{
    return distinctOrientations(current.getType()) != 1 &&
           turnFits(turnedOrientation(counterClockwise), {pieceRow, pieceCol});
}

void Board::rotate(bool counterClockwise)
{
    if (distinctOrientations(current.getType()) == 1) {
        return;
    }
    const int turned = turnedOrientation(counterClockwise);
    if (!turnFits(turned, {pieceRow, pieceCol})) {
        return;
    }
    current.paint(false);
    current.setOrientation(turned);
    current.paint(true);
}

// A drop moves the piece unseen, so only its last step, the lock, paints it.
bool Board::stepDown(bool dropping)
{
    probeRow = pieceRow + 1;
    probeCol = pieceCol;
    if (fits({probeRow, probeCol})) {
        if (!dropping) {
            current.paint(false);
        }
        pieceRow += 1;
        pieceOrigin.top += cellHeight;
        current.placeAt(pieceOrigin);
        if (!dropping) {
            current.paint(true);
        }
        return true;
    }
    if (dropping) {
        current.paint(true);
    }
    lockPiece();
    clearFullRows();
    bringInNextPiece();
    return false;
}

// The piece is already on the screen in its colour, so nothing is painted. A
// square already taken (a row pushed in or taken out under the falling piece)
// keeps its byte, colour and count.
void Board::lockPiece()
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int gridColumn = pieceCol + j + wallColumns;
            if (current.maskAt(i, j) == 0 || occupied[pieceRow + i][gridColumn] != 0) {
                continue;
            }
            occupied[pieceRow + i][gridColumn] = static_cast<unsigned char>(current.maskAt(i, j));
            cells[pieceRow + i][gridColumn].setColour(current.getType());
            rowFill[pieceRow + i] += 1;
            if (pieceRow < stackTop) {
                stackTop = pieceRow;
            }
        }
    }
}

// Clearing a row moves only the rows above it, which this pass from the top
// has already looked at, so one pass finds every full row of the box. Box rows
// in the floor have a fill of 0 and never clear.
void Board::clearFullRows()
{
    const int topBeforeClearing = stackTop;
    for (int k = 0; k < 4; ++k) {
        if (rowFill[pieceRow + k] >= columns) {
            clearRow(pieceRow + k);
            ++rowsCleared;
        }
    }
    if (stackTop != topBeforeClearing) {
        redrawRows(pieceRow + 4, topBeforeClearing);
    }
}

void Board::bringInNextPiece()
{
    pieceRow = spawnRow;
    pieceCol = spawnCol;
    current.copyShape(next);
    if (!spawnFits()) {
        endGame();
    }
    pieceOrigin = spawnOrigin;
    current.placeAt(pieceOrigin);
    current.paint(true);
    next.paint(false);
    next.setShape(randomNumber() % shapeTypes);
    next.paint(true);
}

// The Pause press stops the tick before the box opens; the box runs its own
// message loop, so until the new game starts the board says it is ending the
// game and the shell lets no tick step it. The F2 press is the shell's new game.
void Board::endGame()
{
    endingGame = true;
    SendMessageA(window, WM_KEYDOWN, VK_PAUSE, 0);
    MessageBoxA(window, gameOverText, gameOverCaption, MB_OK);
    endingGame = false;
    SendMessageA(window, WM_KEYDOWN, VK_F2, 0);
    reset();
}

void Board::drop()
{
    current.paint(false);
    while (stepDown(true)) {
    }
}

// Only bytes, colours and counts move: every Cell keeps its place on the
// screen, and the colours left in the emptied top row are never shown.
void Board::clearRow(int row)
{
    if (row < stackTop || row >= rows) {
        return;
    }
    for (int r = row; r > stackTop; --r) {
        for (int k = wallColumns; k < columns + wallColumns; ++k) {
            occupied[r][k] = occupied[r - 1][k];
            cells[r][k].setColour(cells[r - 1][k].getColour());
        }
        rowFill[r] = rowFill[r - 1];
    }
    std::fill(occupied[stackTop] + wallColumns, occupied[stackTop] + wallColumns + columns, 0);
    rowFill[stackTop] = 0;
    stackTop += 1;
}
