// The game: the well, the falling and the preview piece, and the rules of play.
//
// Every operation tests before it changes anything and paints its own change at
// once, square by square, on the window's device context.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "autoplay/advice.h"
#include "draw/cell.h"
#include "game/grid_layout.h"
#include "game/piece.h"

class AutoPlayer;

class Board {
public:
    // Seeds the random generator, builds the empty well and draws the first two
    // piece types; paints nothing. Sizes below minimumWellSide are taken as
    // minimumWellSide: the smallest well that holds a piece's box.
    static constexpr int minimumWellSide = 4;
    Board(int rows, int columns, PixelPair origin, HWND window);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Drawing and the new game (board.cpp).
    void paint(bool visible) const;
    void drawFrame(int frameRows, int frameColumns, int left, int top, bool visible) const;
    // Repaints the playfield rows from bottomRow up to topRow from the grid, the
    // lower row first; rows outside the playfield are left out.
    void redrawRows(int bottomRow, int topRow) const;
    int getRows() const;
    void reset();

    // The rules of the falling piece (board_rules.cpp). A refused move changes
    // nothing, on the board or on the screen.
    // A position whose 4 x 4 box does not lie inside the grid never fits.
    bool fits(GridPosition position) const;
    bool spawnFits() const;
    void moveLeft();
    void moveRight();
    void rotate(bool counterClockwise);
    // Whether rotate would turn the piece: the turned piece fits where it stands.
    bool canRotate(bool counterClockwise) const;
    bool stepDown(bool dropping);
    void drop();
    // Takes out a row from stackTop to rows - 1 and closes up the rows above;
    // paints nothing. Any other row is refused.
    void clearRow(int row);

    // Rows pushed in and taken out (board_rows.cpp); both repaint what they change.
    // A new bottom row with holes empty squares, holes clamped to 0..columns.
    void addRow(int holes);
    // Takes out a row from stackTop to rows - 1; any other row is refused.
    void removeRow(int row);

    // One move from the autoplayer (autoplay/advice.cpp). Empty while an earlier
    // request's search is still under way, its notice open: the one workspace
    // serves one search at a time.
    std::optional<Advice> advise();

    // Read-only views of the state, for the shell, checks and tools. Outside the
    // grid every square counts as taken, with colour -1, and every row as empty.
    int getColumns() const;
    int getStackTop() const;
    int getPieceRow() const;
    int getPieceCol() const;
    PixelPair getPieceOrigin() const;
    bool occupiedAt(int row, int gridColumn) const;
    int colourAt(int row, int gridColumn) const;
    int fillAt(int row) const;
    const Piece& getCurrent() const;
    const Piece& getNext() const;
    const AutoPlayer& getAutoPlayer() const;
    // True from the end of a game's Pause press until its new game starts: the
    // game-over box is open and no tick may step the board.
    bool isEndingGame() const;
    // Rows that locking pieces have completed and cleared since the board was
    // built, for statistics; rows taken out with removeRow do not count.
    int getRowsCleared() const;

private:
    friend struct BoardAccess;  // lets test fixtures lay out a well directly

    void shift(int step);
    void lockPiece();
    void clearFullRows();
    void bringInNextPiece();
    void endGame();
    bool insideGrid(int row, int gridColumn) const;
    bool fits(const Piece& piece, GridPosition position) const;
    int turnedOrientation(bool counterClockwise) const;
    // Whether the falling piece, turned to the orientation, fits at the position.
    bool turnFits(int orientation, GridPosition position) const;

    std::vector<unsigned char*> occupied;  // gridHeight row pointers into occupiedSquares
    std::vector<Cell*> cells;              // gridHeight row pointers into cellSquares
    std::vector<int> rowFill;
    int columns = 0;
    int rows = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int originTop = 0;
    int originLeft = 0;
    int pieceRow = 0;
    int pieceCol = 0;
    Piece current;
    Piece next;
    int spawnRow = 0;
    int spawnCol = 0;
    PixelPair spawnOrigin{};
    PixelPair previewOrigin{};
    PixelPair pieceOrigin{};
    int stackTop = 0;
    HWND window = nullptr;
    int probeRow = 0;
    int probeCol = 0;
    std::unique_ptr<AutoPlayer> autoPlayer;
    bool endingGame = false;
    int rowsCleared = 0;

    std::vector<unsigned char> occupiedSquares;  // the grid rows, one block
    std::vector<Cell> cellSquares;
};
