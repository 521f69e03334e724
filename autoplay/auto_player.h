// The move advisor's private workspace and its two-piece search.
//
// The board's well is copied into the base layer by load(); the search places
// the falling piece into the first layer and scores every trial of the next
// piece on top of it: from the first layer's surfaces where the piece drops
// straight onto them, otherwise placed into the second layer and evaluated.
// Nothing here touches the board.
//
// A layer is a grid with its row fill counts and its top. Every layer keeps the
// board's own invariants: walls and floor taken, and every playfield row above
// the top empty with a fill count of 0. Copies and scores leave those empty rows
// unread, so a grid handed in with cells above its top is outside their contract.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "autoplay/score_weights.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"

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

    // Allocates every layer, mask and working array at full size. The first and
    // second layers start as empty wells, so that they keep the layer invariants
    // before the first copy into them.
    AutoPlayer(int rows, int columns);

    // The workspace (workspace.cpp).
    void load(ConstGrid occupied, const int* rowFill, int stackTop, const Piece& current, const Piece& next,
              GridPosition position, int orientation);
    // Leaves the destination layer equal to the source in every byte, fill count
    // and the top. Rows above both tops are empty in both layers and are skipped.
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

    // Position evaluation (evaluate.cpp). Rows above top are taken to be empty and
    // are not read; with the default every playfield row is read.
    int evaluate(ConstGrid grid, int firstCleared, int secondCleared, int top = 0) const;

    // Placement search (search.cpp).
    Target search();
    // True from the start of a search to its end, its no-placement notice included:
    // the one workspace serves one search at a time.
    bool isSearching() const;
    // The placement pairs the last search tried: every column each orientation of
    // the falling piece reaches, times every column each orientation of the next
    // piece reaches after it. A pair whose holes alone keep it below the best so
    // far counts, though its score is not worked out in full.
    int getPairsTried() const;

private:
    friend struct AutoPlayerAccess;  // lets tests look into the workspace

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

    // landingRow for a layer whose top is known (placement.cpp).
    int dropRow(ConstGrid grid, ConstMask mask, int row, int col, int top) const;

    // What scoring needs to know of a well, from one pass over its rows. Columns
    // count from 1 here, between the two walls.
    struct Profile {
        std::vector<int> surface;      // columns + 2: a sentinel for each wall around columns 1..columns
        std::vector<int> weightBelow;  // rows + 1: the sum of r x F(r) over row r and every row below it
        int holes = 0;
    };
    // The terms that follow from the surfaces alone.
    struct SurfaceTerms {
        int steps;           // what the boundaries between neighbouring surfaces add
        bool singleDeepest;  // one column alone is the deepest
        int besideDeepest;   // the surface of its taller neighbour
    };
    // Position evaluation (evaluate.cpp).
    static std::vector<int> boundaryScoreTable(int columns);
    // What boundary k, between columns k and k + 1, adds for the step between their surfaces.
    int boundaryScore(int boundary, int leftSurface, int rightSurface) const
    {
        const int step = std::min(std::abs(leftSurface - rightSurface), maxStep);
        return boundaryScores[boundary * stepScores.size() + step];
    }
    void measure(ConstGrid grid, int top, Profile& profile) const;
    SurfaceTerms surfaceTerms(int* surface) const;

    // Where a mask's cells lie, column by column and row by row.
    struct Outline {
        int highest[4];  // box row of the column's top cell; -1 for a column without cells
        int lowest[4];   // box row of its bottom cell
        int columnCells[4];
        int rowCells[4];
        int firstColumn;  // box columns of the leftmost and rightmost cells
        int lastColumn;
    };
    struct Reach {
        int left;
        int right;
    };
    // The next piece's trials over the first layer (next_piece.cpp).
    int bestNextScore(int toBeat);
    Reach nextReach(const Outline& outline) const;
    int nextScore(const Outline& outline, int col, int toBeat);
    static Outline outlineOf(ConstMask mask);

    // The leftmost of a run of columns with the largest surface, and how many share it.
    struct Deepest {
        int surface;
        int count;
        int column;
    };
    // What the first layer's surfaces give every drop of the next piece onto them.
    struct Drops {
        std::vector<int> boundary;  // columns + 1: what inner boundary k adds, for k = 1..columns - 1
        int innerSteps = 0;         // their sum
        int smallest = 0;
        std::vector<Deepest> deepestLeft;   // columns + 2: over columns 1..k; entry 0 covers none
        std::vector<Deepest> deepestRight;  // over columns k..columns; entry columns + 1 covers none
    };
    // Scoring the next piece dropped onto the measured first layer (drop_score.cpp).
    void prepareDrops();
    bool restsOnSurfaces(const Outline& outline, int col, int& row) const;
    bool scoreDrop(const Outline& outline, int col, int toBeat, int& score);
    static Deepest deeper(Deepest left, Deepest right);

    GridStore baseStore;
    GridStore firstStore;
    GridStore secondStore;
    MaskStore currentMaskStore;
    // The next piece's four orientations, set once per search; nextMask points at
    // the one being tried, and nextOutlines tell where their cells lie.
    MaskStore nextMaskStores[shapeOrientations];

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

    // The evaluation's working storage, kept here so that scoring allocates
    // nothing; every call writes it before it reads it.
    mutable Profile scratchProfile;
    // For each of the columns + 1 boundaries, what it adds for each step height,
    // and what they all add when every step is 0, the most they can.
    std::vector<int> boundaryScores;
    int flatSteps = 0;
    // The first layer as measured after each placement of the current piece, what
    // that gives every drop onto it, and its surfaces again, in which a drop
    // changes its own columns and puts them back.
    Profile firstProfile;
    Drops drops;
    std::vector<int> nextSurface;
    Outline nextOutlines[shapeOrientations];
    bool searching = false;
    int pairsTried = 0;
};
