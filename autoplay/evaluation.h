// How good a well is: one score from the unevenness of its surface, its covered
// holes, the filled rows beside a single deepest column and the rows the two
// placements cleared. A larger score is a better well.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "autoplay/layer.h"
#include "autoplay/score_weights.h"

// What scoring needs to know of a well, from one pass over its rows. Columns
// count from 1 here, between the two walls. A surface is the row of the column's
// highest taken square, or rows for an empty column: a larger surface is a lower
// stack. Every hole is a free square under its column's surface.
struct Profile {
    Profile(int rows, int columns);

    std::vector<int> surface;  // columns + 2: a sentinel for each wall around columns 1..columns
    // columns + 2: bit r of column k for a taken square in row r, and every bit
    // from the floor's first row on, as far as 64 bits reach.
    std::vector<std::uint64_t> taken;
    std::vector<int> weightBelow;  // rows + 1: the sum of r x F(r) over row r and every row below it
    std::vector<int> cellsBelow;   // rows + 1: the taken squares in row r and every row below it
    int holes = 0;
};

class Evaluation {
public:
    Evaluation(int rows, int columns);

    // Reads the layer's grid from its top down; the fill counts are not consulted.
    int evaluate(const Layer& layer, int firstCleared, int secondCleared) const;

    // The parts of the score that scoring a drop from a profile shares.
    void measure(const Layer& layer, Profile& profile) const;
    // What boundary k, between columns k and k + 1, adds for the step between their surfaces.
    int boundaryScore(int boundary, int leftSurface, int rightSurface) const
    {
        const int step = std::min(std::abs(leftSurface - rightSurface), maxStep);
        return boundaryScores[boundary * stepScores.size() + step];
    }
    // What all the boundaries add when every step is 0, the most they can.
    int getFlatSteps() const { return flatSteps; }

private:
    // The terms that follow from the surfaces alone.
    struct SurfaceTerms {
        int steps;           // what the boundaries between neighbouring surfaces add
        bool singleDeepest;  // one column alone is the deepest
        int besideDeepest;   // the surface of its taller neighbour
    };
    static std::vector<int> boundaryScoreTable(int columns);
    SurfaceTerms surfaceTerms(int* surface) const;

    int rows;
    int columns;
    // For each of the columns + 1 boundaries, what it adds for each step height.
    std::vector<int> boundaryScores;
    int flatSteps = 0;
    // The working storage, kept here so that scoring allocates nothing; every call
    // writes it before it reads it.
    mutable Profile scratch;
};
