/*
 * Finds the best placement for the falling piece by trying it together with each placement of the
 * next piece. For each pair, search slides a piece with slide, drops it with landingRow and writes
 * it with place, then repeats this for the next piece on the resulting well and scores that with
 * evaluate. fits sets the limits of slides and drops, and place keeps cells, fills and top in
 * step, using collapseRow for full rows.
 */
#include "tests/autoplay/reference_autoplayer.h"

#include <algorithm>
#include <cstdlib>

#include "game/shape_table.h"

namespace reference {
namespace {

// Only squares the mask fills are looked up, so empty box columns may hang over a wall: a piece
// whose cells start at j = 1 still fits at col -1, where it reads grid column 3, the first of the
// playfield.
bool fits(const Well& well, const unsigned char* mask, int row, int col)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0 && well.cells[row + i][col + j + wallColumns] != 0) {
                return false;
            }
        }
    }
    return true;
}

// The start column is not tested, so a piece blocked at its first step stays at col even if it
// overlaps squares there.
int slide(const Well& well, const unsigned char* mask, int row, int col, int step)
{
    while (fits(well, mask, row, col + step)) {
        col += step;
    }
    return col;
}

int landingRow(const Well& well, const unsigned char* mask, int row, int col)
{
    while (fits(well, mask, row + 1, col)) {
        ++row;
    }
    return row;
}

void collapseRow(Well& well, int row)
{
    // Copying from the bottom up reads each row before it is overwritten. When row equals top
    // nothing moves and the row is just emptied.
    for (int k = row; k > well.top; --k) {
        for (int x = wallColumns; x < wallColumns + well.columns; ++x) {
            well.cells[k][x] = well.cells[k - 1][x];
        }
        well.fills[k] = well.fills[k - 1];
    }
    for (int x = wallColumns; x < wallColumns + well.columns; ++x) {
        well.cells[well.top][x] = 0;
    }
    well.fills[well.top] = 0;
    ++well.top;
}

int place(Well& well, const unsigned char* mask, int row, int col)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0) {
                well.cells[row + i][col + j + wallColumns] = mask[i * 4 + j];
                // Counts cells written, not squares newly taken, so overlapping pieces can push a
                // count past the row's width.
                ++well.fills[row + i];
                // The top becomes the box row, not the first row with a cell: a flat bar placed at
                // row 17 has its cells in row 18 but sets top to 17.
                if (row < well.top) {
                    well.top = row;
                }
            }
        }
    }
    int cleared = 0;
    // Going downwards matters: a collapse shifts only rows at or above the full one, so the rows
    // still to be checked keep their indexes.
    for (int i = 0; i < 4; ++i) {
        if (well.fills[row + i] == well.columns) {
            ++cleared;
            collapseRow(well, row + i);
        }
    }
    return cleared;
}

int orientationsTried(int type)
{
    return type == 0 ? 1 : type <= 3 ? 2 : 4;
}

}  // namespace

Well::Well(const PictureWell& well) : rows(well.rows), columns(well.columns), fills(well.fills), top(well.top)
{
    for (int row = 0; row < gridHeightFor(rows); ++row) {
        cells.emplace_back(well.grid()[row], well.grid()[row] + gridWidthFor(columns));
    }
}

int evaluate(const Well& well, int firstCleared, int secondCleared)
{
    const int rows = well.rows;
    const int columns = well.columns;
    // S[k] is the row of the first taken square in playfield column k, counted from 1, or rows
    // when the column is empty; a larger value means a lower surface.
    std::vector<int> S(columns + 2);
    for (int k = 1; k <= columns; ++k) {
        S[k] = rows;
        for (int r = 0; r < rows; ++r) {
            if (well.cells[r][k + 2] != 0) {
                S[k] = r;
                break;
            }
        }
    }
    int smallest = S[1];
    int largest = S[1];
    int d = 1;
    for (int k = 1; k <= columns; ++k) {
        smallest = std::min(smallest, S[k]);
        if (S[k] > largest) {
            largest = S[k];
            d = k;
        }
    }
    // The borders take the highest surface, so a low edge column scores as a deep step.
    S[0] = smallest;
    S[columns + 1] = smallest;

    int B[9] = {};
    const int half = columns / 2;
    for (int k = 0; k <= columns; ++k) {
        const int step = std::abs(S[k] - S[k + 1]);
        // Steps weigh more away from the middle: with 12 columns, k = 0 gives 60 and k = 6 gives
        // 0.
        const int weight = std::abs(half - k) * 10;
        B[step <= 7 ? step : 8] += weight;
    }

    int holes = 0;
    for (int k = 1; k <= columns; ++k) {
        for (int r = S[k]; r < rows; ++r) {
            if (well.cells[r][k + 2] == 0) {
                ++holes;
            }
        }
    }

    int count = 0;
    for (int k = 1; k <= columns; ++k) {
        if (S[k] == largest) {
            ++count;
        }
    }
    int wellTerm = 0;
    // Applies only when a single column is lowest; the rows from its higher neighbour's surface
    // down then earn more the fuller and lower they are, so row 19 with 11 squares adds 15 * 19 *
    // 11 = 3135.
    if (count == 1) {
        const int m = std::min(S[d - 1], S[d + 1]);
        for (int r = m; r < rows; ++r) {
            int F = 0;
            for (int k = 1; k <= columns; ++k) {
                if (well.cells[r][k + 2] != 0) {
                    ++F;
                }
            }
            wellTerm += 15 * r * F;
        }
    }
    if (firstCleared > 2 || secondCleared > 2) {
        wellTerm += 20000;
    }
    // Level neighbours add to the score and steps subtract; each hole costs 30000, more than the
    // 20000 bonus.
    return wellTerm + B[0] -
           10 * (15 * B[6] + B[1] + 19 * B[7] +
                 2 * (B[2] + 3 * B[3] + 1500 * holes + 100 * B[8] + 5 * B[5] + 4 * B[4]));
}

Answer search(const Well& base, int currentType, int currentOrientation, GridPosition current, int nextType)
{
    constexpr int startScore = -6553555;
    const int nextRow = 0;
    const int nextCol = spawnColumnFor(gridWidthFor(base.columns));
    int best = startScore;
    Answer answer{current.column, currentOrientation, false, 0};
    for (int i = 0; i < orientationsTried(currentType); ++i) {
        Well first = base;
        const unsigned char* currentMask = shapeMask(currentType, i);
        const int left = slide(first, currentMask, current.row, current.column, -1);
        const int right = slide(first, currentMask, current.row, current.column, +1);
        for (int j = left; j <= right; ++j) {
            first = base;
            // Only the untested start column can fail here, and stopping there also drops every
            // column to its right.
            if (!fits(first, currentMask, current.row, j)) {
                break;
            }
            const int r = landingRow(first, currentMask, current.row, j);
            const int firstCleared = place(first, currentMask, r, j);
            // The next piece is tried in all four orientations, repeats included, and is placed
            // even where its start overlaps squares.
            for (int k = 0; k < 4; ++k) {
                Well second = first;
                const unsigned char* nextMask = shapeMask(nextType, k);
                const int left2 = slide(second, nextMask, nextRow, nextCol, -1);
                const int right2 = slide(second, nextMask, nextRow, nextCol, +1);
                for (int l = left2; l <= right2; ++l) {
                    second = first;
                    const int s = landingRow(second, nextMask, nextRow, l);
                    const int secondCleared = place(second, nextMask, s, l);
                    const int score = evaluate(second, firstCleared, secondCleared);
                    ++answer.pairs;
                    // The strict comparison lets the first pair reached win a tie.
                    if (score > best) {
                        best = score;
                        answer.column = j;
                        answer.orientation = i;
                    }
                }
            }
        }
    }
    answer.noPlacement = best == startScore;
    return answer;
}

}  // namespace reference
