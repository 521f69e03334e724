/*
 * Builds the well, paints it and restarts the game on two matching grids: occupied decides whether
 * a square shows, and cells holds where it stands and in which colour. The constructor works out
 * the pixel position of every grid square once, from the cell size in force at that moment. paint
 * draws frames, settled squares and both pieces, while reset goes through redrawRows to repaint
 * only the well's interior.
 */
#include "game/board.h"

#include <algorithm>

#include "autoplay/auto_player.h"
#include "draw/cell_size.h"
#include "draw/palette.h"
#include "game/random_number.h"

Board::Board(int wellRows, int wellColumns, PixelPair origin, HWND mainWindow)
{
    seedRandomNumbers();

    window = mainWindow;
    rows = std::max(wellRows, minimumWellSide);
    columns = std::max(wellColumns, minimumWellSide);
    gridWidth = gridWidthFor(columns);
    gridHeight = gridHeightFor(rows);
    stackTop = rows;
    spawnRow = 0;
    spawnCol = spawnColumnFor(gridWidth);
    originTop = origin.top;
    originLeft = origin.left;

    // Playfield column c is drawn c + 1 cells from originLeft, the first cell being the frame.
    // With 12 columns the spawn column is 18 / 2 - 5 = 4, so the box starts 5 cells in; the
    // preview box starts 15 cells in, one inside its own frame at 14.
    spawnOrigin = {originTop + cellHeight, originLeft + (spawnCol + 1) * cellWidth};
    previewOrigin = {originTop + cellHeight, originLeft + (columns + 3) * cellWidth};

    occupied.resize(gridHeight);
    cells.resize(gridHeight);
    occupiedSquares.resize(static_cast<std::size_t>(gridHeight) * gridWidth);
    cellSquares.resize(static_cast<std::size_t>(gridHeight) * gridWidth);
    // The row pointers point into the two blocks, so the blocks need their final size first and
    // must not be resized later.
    for (int r = 0; r < gridHeight; ++r) {
        occupied[r] = occupiedSquares.data() + static_cast<std::size_t>(r) * gridWidth;
        cells[r] = cellSquares.data() + static_cast<std::size_t>(r) * gridWidth;
    }
    rowFill.assign(gridHeight, 0);

    for (int r = 0; r < gridHeight; ++r) {
        for (int k = 0; k < gridWidth; ++k) {
            const bool wallOrFloor = k < wallColumns || k > columns + 2 || r >= rows;
            occupied[r][k] = wallOrFloor ? 1 : 0;
            cells[r][k].setPosition({originTop + (r + 1) * cellHeight, originLeft + (k - 2) * cellWidth});
        }
    }

    autoPlayer = std::make_unique<AutoPlayer>(rows, columns);

    pieceRow = spawnRow;
    pieceCol = spawnCol;
    pieceOrigin = spawnOrigin;
    current.placeAt(spawnOrigin);
    next.placeAt(previewOrigin);

    current.setShape(randomNumber() % shapeTypes);
    next.setShape(randomNumber() % shapeTypes);
}

// Out of line so that the owning pointer sees the whole AutoPlayer.
Board::~Board() = default;

void Board::paint(bool visible) const
{
    drawFrame(rows, columns, originLeft, originTop, visible);
    drawFrame(4, 4, originLeft + (columns + 2) * cellWidth, originTop, visible);
    if (visible) {
        for (int r = 0; r < rows; ++r) {
            for (int k = wallColumns; k < columns + wallColumns; ++k) {
                if (occupied[r][k] != 0) {
                    cells[r][k].paint(true);
                }
            }
        }
    }
    current.paint(visible);
    next.paint(visible);
}

// A frame is two oversized squares: the raised outer one and the sunken well
// inside it, one square in from its corner.
void Board::drawFrame(int frameRows, int frameColumns, int left, int top, bool visible) const
{
    const int width = cellWidth;
    const int height = cellHeight;

    Cell outer;
    outer.setColour(outerFrameColour);
    outer.setPosition({top, left});
    cellWidth = (frameColumns + 2) * width;
    cellHeight = (frameRows + 2) * height;
    outer.paint(visible);

    Cell inner;
    inner.setColour(innerFrameColour);
    inner.setPosition({top + height - 1, left + width - 1});
    // For a 4 x 4 frame of 25-pixel cells the width becomes 103, and the inner fill is 100 pixels
    // wide from left + 25: exactly the four columns.
    cellWidth = frameColumns * width + 3;
    cellHeight = frameRows * height + 3;
    inner.paint(visible);

    // Other painting reads these globals too, so the normal size must be back before returning.
    cellWidth = width;
    cellHeight = height;
}

// Empty squares are painted too, in black, which wipes whatever stood there. The clamp lets
// clearFullRows pass pieceRow + 4 even when that lies in the floor.
void Board::redrawRows(int bottomRow, int topRow) const
{
    bottomRow = std::min(bottomRow, rows - 1);
    topRow = std::max(topRow, 0);
    for (int r = bottomRow; r >= topRow; --r) {
        for (int k = wallColumns; k < columns + wallColumns; ++k) {
            cells[r][k].paint(occupied[r][k] != 0);
        }
    }
}

int Board::getRows() const
{
    return rows;
}

// The preview has to be erased before setShape, since Piece::paint erases only under its present
// mask. rowsCleared is left running from game to game.
void Board::reset()
{
    for (int r = 0; r < rows; ++r) {
        std::fill(occupied[r] + wallColumns, occupied[r] + wallColumns + columns, 0);
    }
    stackTop = rows;
    std::fill(rowFill.begin(), rowFill.begin() + rows, 0);

    // The falling piece is not erased where it stands: the well's repaint below
    // erases every square it can stand on. At the end of a game it already has
    // the next piece's shape but still stands at the locked piece's box, and
    // that shape's squares there can lie on the frame.
    next.paint(false);

    pieceCol = spawnCol;
    pieceRow = spawnRow;
    pieceOrigin = spawnOrigin;
    current.placeAt(spawnOrigin);

    current.setShape(randomNumber() % shapeTypes);
    next.setShape(randomNumber() % shapeTypes);

    redrawRows(rows - 1, 0);

    // The pieces come after the well's repaint, which would otherwise black out the falling one.
    current.paint(true);
    next.paint(true);
}

int Board::getColumns() const
{
    return columns;
}

int Board::getStackTop() const
{
    return stackTop;
}

int Board::getPieceRow() const
{
    return pieceRow;
}

int Board::getPieceCol() const
{
    return pieceCol;
}

PixelPair Board::getPieceOrigin() const
{
    return pieceOrigin;
}

bool Board::occupiedAt(int row, int gridColumn) const
{
    return !insideGrid(row, gridColumn) || occupied[row][gridColumn] != 0;
}

// An empty square still gives the colour its cell holds, so ask occupiedAt whether anything is
// there.
int Board::colourAt(int row, int gridColumn) const
{
    return insideGrid(row, gridColumn) ? cells[row][gridColumn].getColour() : -1;
}

int Board::fillAt(int row) const
{
    return row >= 0 && row < gridHeight ? rowFill[row] : 0;
}

const Piece& Board::getCurrent() const
{
    return current;
}

const Piece& Board::getNext() const
{
    return next;
}

const AutoPlayer& Board::getAutoPlayer() const
{
    return *autoPlayer;
}

int Board::getRowsCleared() const
{
    return rowsCleared;
}

bool Board::isEndingGame() const
{
    return endingGame;
}

bool Board::insideGrid(int row, int gridColumn) const
{
    return row >= 0 && row < gridHeight && gridColumn >= 0 && gridColumn < gridWidth;
}
