// Scores the next piece dropped straight onto the first layer from what one
// measure of that layer tells, without placing the piece: the same score as
// placing it in a copy of the layer and evaluating the copy.
//
// Most of the next piece's trials drop it onto the stack and complete no row.
// Such a drop changes only the surfaces of its own columns, so only the
// boundaries beside them and the two wall boundaries can change, and the deepest
// column outside them is known from the runs of columns to either side: all of
// that is worked out once per placement of the falling piece, in prepare(). A
// drop that completes rows, or whose box holds rows already full, takes them out:
// every surface is found again from the columns' taken squares, with the removed
// rows left out, and the row sums follow from the layer's own. Either way the
// holes alone bound the score, and a drop that cannot beat the best so far is
// left at that bound.
#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/evaluation.h"
#include "autoplay/layer.h"
#include "autoplay/outline.h"
#include "game/grid_layout.h"

class DropScorer {
public:
    // Scores drops onto this layer with this evaluation; both outlive the scorer.
    DropScorer(const Layer& layer, const Evaluation& evaluation);

    // Measures the layer as it stands; every change to it must be followed by a
    // prepare() before the next drop is scored.
    void prepare();
    // Sets score to that of the piece dropped from start onto the layer, with
    // firstCleared rows cleared by the layer's own placement; or, when the holes
    // alone hold the drop to a score no better than toBeat, to that bound, which
    // is all a search needs of it. Answers false, leaving score alone, for a
    // piece that does not drop freely from start or the row below it, and so is
    // placed over taken squares: such drops are left to place and evaluate.
    bool scoreDrop(const Outline& outline, GridPosition start, int firstCleared, int toBeat, int& score);

private:
    // The leftmost of a run of columns with the largest surface, and how many share it.
    struct Deepest {
        int surface;
        int count;
        int column;
    };
    static Deepest deeper(Deepest left, Deepest right);
    bool fitsAt(const Outline& outline, int row, int col) const;
    bool landingRow(const Outline& outline, GridPosition start, int& row) const;
    bool landingAmongSquares(const Outline& outline, GridPosition start, int& row) const;
    int stackedScore(const Outline& outline, int row, int col, int firstCleared, int toBeat);
    int clearingScore(const Outline& outline, int row, int col, unsigned full, int firstCleared, int toBeat);
    int weightAfterClearing(const Outline& outline, int row, unsigned full, int cleared, int fromRow) const;

    const Layer& layer;
    const Evaluation& evaluation;
    int rows;
    int columns;
    Profile profile;
    // What the surfaces give every drop that completes no row.
    std::vector<int> boundary;  // columns + 1: what inner boundary k adds, for k = 1..columns - 1
    int innerSteps = 0;         // their sum
    int smallest = 0;
    std::vector<Deepest> deepestLeft;   // columns + 2: over columns 1..k; entry 0 covers none
    std::vector<Deepest> deepestRight;  // over columns k..columns; entry columns + 1 covers none
    // The surfaces again, in which a drop changes its own columns and puts them back.
    std::vector<int> surfaceAfter;
    // Bit r for a row that four squares or fewer would fill: the rows a drop may
    // leave full.
    std::uint64_t nearlyFull = 0;
    // The surfaces once a drop has taken rows out.
    std::vector<int> clearedSurface;
};
