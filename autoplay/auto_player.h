// The move advisor's private workspace and its two-piece search.
//
// The board's well is copied into the base layer by load(); the search places
// the falling piece into the first layer and scores every trial of the next
// piece on top of it: from one measure of the first layer wherever the piece
// drops freely, otherwise placed into the second layer and evaluated. Nothing
// here touches the board.
#pragma once

#include "autoplay/drop_scorer.h"
#include "autoplay/evaluation.h"
#include "autoplay/layer.h"
#include "autoplay/outline.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"

class Piece;

class AutoPlayer {
public:
    struct Target {
        int targetCol;
        int targetOrientation;
    };

    // Allocates every layer and working array at full size.
    AutoPlayer(int rows, int columns);

    // Takes a snapshot of the board: its well, the types of both pieces, and the
    // falling piece's position and orientation.
    void load(Layer::Grid occupied, const int* rowFill, int stackTop, const Piece& current, const Piece& next,
              GridPosition position, int orientation);

    // Tries the falling piece in every column it can slide to at its own height,
    // in each distinct orientation, and for each the next piece from the spawn
    // position in all four orientations; answers where the falling piece should
    // go. Shows the no-placement notice when no pair scores above the start.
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

    struct Reach {
        int left;
        int right;
    };
    // The next piece's trials over the first layer (next_piece.cpp).
    int bestNextScore(int firstCleared, int toBeat);
    Reach nextReach(Mask mask, const Outline& outline) const;
    // The next piece dropped from its start row in column col, placed in the
    // second layer and evaluated.
    int placedScore(Mask mask, int col, int firstCleared);

    Layer base;
    Layer first;
    Layer second;
    Evaluation evaluation;
    // Drops of the next piece onto the first layer.
    DropScorer drops;
    int currentType = 0;
    int nextType = 0;
    int currentOrientation = 0;
    int currentRow = 0;
    int currentCol = 0;
    int nextRow = 0;
    int nextCol = 0;
    // Where the next piece's cells lie in each of its orientations, worked out once per search.
    Outline nextOutlines[shapeOrientations];
    bool searching = false;
    int pairsTried = 0;
};
