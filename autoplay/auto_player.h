// The move advisor's private workspace and its two-piece search.
//
// The board's well is copied into the base layer by load(); the search places
// the falling piece into the first layer and the next piece into the second, and
// scores the result. Nothing here touches the board.
#pragma once

#include <vector>

#include "game/grid_layout.h"

class Piece;

class AutoPlayer {
public:
    // A grid: gridHeight row pointers, each to gridWidth bytes in the board's layout.
    using Grid = unsigned char* const*;
    using ConstGrid = const unsigned char* const*;
    // A mask: 4 row pointers, each to 4 bytes of a ShapeTable entry.
    using Mask = unsigned char* const*;
    using ConstMask = const unsigned char* const*;

    struct Target {
        int targetCol;
        int targetOrientation;
    };

    // Allocates every layer, mask and fill array at full size; their contents
    // stay unset until load() and the search write them.
    AutoPlayer(int rows, int columns);

    // The workspace (workspace.cpp).
    void load(ConstGrid occupied, const int* rowFill, int stackTop, const Piece& current, const Piece& next,
              GridPosition position, int orientation);
    void copyLayer(Grid destination, ConstGrid source, int* destinationFills, const int* sourceFills,
                   int& destinationTop, int sourceTop) const;
    void setMask(Mask mask, int type, int orientation) const;

    // Placement primitives (placement.cpp).
    bool fits(ConstGrid grid, ConstMask mask, int row, int col) const;
    int leftmost(ConstGrid grid, ConstMask mask, int row, int col) const;
    int rightmost(ConstGrid grid, ConstMask mask, int row, int col) const;
    int landingRow(ConstGrid grid, ConstMask mask, int row, int col) const;
    void place(Grid grid, ConstMask mask, int* fills, int row, int col, int& top, int& cleared) const;
    void collapseRow(Grid grid, int* fills, int& top, int row) const;

    // Position evaluation (evaluate.cpp).
    int evaluate(ConstGrid grid, int firstCleared, int secondCleared) const;

    // Placement search (search.cpp).
    Target search();

private:
    friend struct AutoPlayerAccess;  // lets tests read the loaded snapshot

    // Storage behind a grid: its rows lie in one block, row after row.
    struct GridStore {
        std::vector<unsigned char> squares;
        std::vector<unsigned char*> rowTable;
    };
    struct MaskStore {
        unsigned char squares[16];
        unsigned char* rowTable[4];
    };
    void allocate(GridStore& store) const;
    static void allocate(MaskStore& store);

    GridStore baseStore;
    GridStore firstStore;
    GridStore secondStore;
    MaskStore currentMaskStore;
    MaskStore nextMaskStore;

    Grid baseGrid;
    Grid firstGrid;
    Grid secondGrid;
    int baseTop = 0;
    int firstTop = 0;
    int secondTop = 0;
    Mask currentMask;
    Mask nextMask;
    int firstCleared = 0;
    int secondCleared = 0;
    int currentType = 0;
    int nextType = 0;
    int currentOrientation = 0;
    int currentRow = 0;
    int currentCol = 0;
    int nextRow = 0;
    int nextCol = 0;
    std::vector<int> baseFill;
    std::vector<int> firstFill;
    std::vector<int> secondFill;
    int rows;
    int columns;
    int gridHeight;
    int gridWidth;
};
