// One of the autoplayer's copies of the well, with the rules that move a piece
// over it and drop it there. They follow the board's own fit test, slides,
// locking and row clearing, on this copy alone, and paint nothing.
//
// A layer is a grid in the board's layout, the fill count of every grid row and
// the top: the board's stackTop, the smallest box row at which a piece was
// placed, moved down by one for every row removed. A layer keeps the board's own
// invariants: walls and floor taken, and every playfield row above the top empty
// with a fill count of 0. Copies and landings leave those rows unread, so a grid
// loaded with squares above its top is outside their contract.
#pragma once

#include <vector>

// A piece's shape in one orientation: the 16 bytes of its ShapeTable entry, row
// after row, byte r * 4 + k for box row r, column k (game/shape_table.h).
using Mask = const unsigned char*;

class Layer {
public:
    // gridHeight row pointers, each to gridWidth bytes in the board's layout.
    using Grid = const unsigned char* const*;

    // An empty well: walls and floor taken, the playfield free.
    Layer(int rows, int columns);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    Layer(Layer&&) = default;

    // Takes the board's well: every byte of every row of its grid, walls and
    // floor included, every row's fill count, and its stackTop.
    void load(Grid occupied, const int* rowFill, int stackTop);
    // Leaves this layer equal to the source in every byte, fill count and the
    // top. Rows above both tops are empty in both layers and are skipped.
    void copyFrom(const Layer& source);

    // Positions are the grid row of the box's top edge and the playfield column
    // of its left edge. Only the piece's own cells are looked at; the walls and
    // floor stop every slide before a looked-at cell can leave the grid.
    bool fits(Mask mask, int row, int col) const;
    // The last column reached by sliding left, or right, from col; the last row
    // reached by sliding down from row. The start itself is not tested.
    int leftmost(Mask mask, int row, int col) const;
    int rightmost(Mask mask, int row, int col) const;
    int landingRow(Mask mask, int row, int col) const;
    // Writes the piece's cells and removes the rows its box holds full; answers
    // how many it removed.
    int place(Mask mask, int row, int col);
    // Removes one row: the rows from the top down to it move down by one, and the
    // row at the top is emptied.
    void collapseRow(int row);

    Grid getGrid() const { return rowTable.data(); }
    int fillAt(int row) const { return fills[row]; }
    int getTop() const { return top; }
    int getRows() const { return rows; }
    int getColumns() const { return columns; }

private:
    int rows;
    int columns;
    int gridWidth;
    int gridHeight;
    std::vector<unsigned char> squares;  // the grid rows, one block
    std::vector<unsigned char*> rowTable;
    std::vector<int> fills;
    int top;
};
