/*
 * Plays the falling piece one key at a time. Each call copies the board's playfield, tries the
 * piece's distinct orientations in each column at its current row, scores where each would land
 * and turns the best into a single key. No plan is kept: the choice is made afresh from the board
 * on each call. Only the last position and a count of calls that found it unchanged carry over, to
 * notice keys that had no effect.
 */
#include "harness/placing_hand.h"

#include <vector>

#include "app/main_window.h"
#include "game/board.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"

namespace {

constexpr std::int64_t quickestKeyMs = 150;
constexpr std::int64_t keySpreadMs = 250;
// A key the board refused twice is given up: the piece is dropped where it is.
constexpr int refusalsBeforeDrop = 2;

// The classic measures of a well, weighted as a careful player weighs them.
constexpr double heightWeight = 0.5;
constexpr double holeWeight = 3.5;
constexpr double bumpWeight = 0.2;
constexpr double rowWeight = 0.8;

struct Well {
    int rows;
    int columns;
    std::vector<bool> taken;

    // Walls and floor count as taken and rows above the well as free, so a piece partly above the
    // top can still fit. The bounds come first because they guard the index into taken.
    bool at(int row, int column) const
    {
        return row >= rows || column < 0 || column >= columns || (row >= 0 && taken[row * columns + column]);
    }
};

Well wellOf(const Board& game)
{
    Well well{game.getRows(), game.getColumns(), {}};
    for (int row = 0; row < well.rows; ++row) {
        for (int column = 0; column < well.columns; ++column) {
            // The board is asked by grid column, walls included, so playfield column 0 is grid
            // column wallColumns.
            well.taken.push_back(game.occupiedAt(row, column + wallColumns));
        }
    }
    return well;
}

bool fits(const Well& well, const unsigned char* mask, int row, int column)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0 && well.at(row + i, column + j)) {
                return false;
            }
        }
    }
    return true;
}

// Lower is better. The well is taken by value, so the piece is marked on a copy. The place must
// already fit: columns are not checked here, and squares above the top are skipped. Full rows are
// counted but not removed, so they still add to the heights. Column heights 2, 0, 1 without holes
// give 0.5 * 3 + 0.2 * (2 + 1) = 2.1; one hole would add 3.5.
double score(Well well, const unsigned char* mask, int row, int column)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0 && row + i >= 0) {
                well.taken[(row + i) * well.columns + column + j] = true;
            }
        }
    }
    int fullRows = 0;
    for (int r = 0; r < well.rows; ++r) {
        bool full = true;
        for (int c = 0; c < well.columns; ++c) {
            full = full && well.taken[r * well.columns + c];
        }
        fullRows += full ? 1 : 0;
    }
    int heights = 0, holes = 0, bumps = 0, previous = -1;
    for (int c = 0; c < well.columns; ++c) {
        int top = 0;
        while (top < well.rows && !well.taken[top * well.columns + c]) {
            ++top;
        }
        for (int r = top; r < well.rows; ++r) {
            // A hole is a free square anywhere below the column's highest taken one.
            holes += well.taken[r * well.columns + c] ? 0 : 1;
        }
        const int height = well.rows - top;
        heights += height;
        // The first column has no left neighbour, which previous = -1 marks.
        bumps += previous < 0 ? 0 : (height > previous ? height - previous : previous - height);
        previous = height;
    }
    return heightWeight * heights + holeWeight * holes + bumpWeight * bumps - rowWeight * fullRows;
}

}  // namespace

PlacingHand::PlacingHand(std::uint32_t seed, Landing handLanding) : pace(seed), landing(handLanding) {}

std::optional<Press> PlacingHand::operator()(std::int64_t now)
{
    if (board == nullptr) {
        return std::nullopt;
    }
    const UINT key = keyFor(bestPlace());
    // A patient hand never drops: it presses nothing and asks to be called again a millisecond
    // later, even when the key came from refused moves.
    if (key == 'I' && landing == Landing::fall) {
        return Press{0, now + 1};
    }
    dropped += key == 'I' ? 1 : 0;
    // The remainder is 0 to 249, so the key comes 150 to 399 ms from now.
    return Press{key, now + quickestKeyMs + static_cast<std::int64_t>(pace() % keySpreadMs)};
}

PlacingHand::Place PlacingHand::bestPlace() const
{
    const Well well = wellOf(*board);
    const int type = board->getCurrent().getType();
    const int row = board->getPieceRow();
    // If nothing fits, the piece's present place is returned, which keyFor answers with a drop.
    Place best{board->getCurrent().getOrientation() % distinctOrientations(type), board->getPieceCol()};
    double bestScore = 0;
    bool found = false;
    for (int orientation = 0; orientation < distinctOrientations(type); ++orientation) {
        const unsigned char* mask = shapeMask(type, orientation);
        // The mask's left columns may be empty: a square in mask column 3 stands in playfield
        // column 0 when column is -3.
        for (int column = -3; column < well.columns; ++column) {
            if (!fits(well, mask, row, column)) {
                continue;
            }
            int landing = row;
            while (fits(well, mask, landing + 1, column)) {
                ++landing;
            }
            const double value = score(well, mask, landing, column);
            // On a tie the earlier place stays: the lower orientation, then the column further
            // left.
            if (!found || value < bestScore) {
                best = Place{orientation, column};
                bestScore = value;
                found = true;
            }
        }
    }
    return best;
}

UINT PlacingHand::keyFor(const Place& place)
{
    const int type = board->getCurrent().getType();
    // Reduced as in bestPlace so the two can be compared: with two distinct orientations, 3 counts
    // as 1.
    const int orientation = board->getCurrent().getOrientation() % distinctOrientations(type);
    const int row = board->getPieceRow();
    const int column = board->getPieceCol();
    // The first call at a position counts 0, the second 1 and the third 2, which drops the piece.
    // A fall of one row in between starts the count again.
    const bool unchanged = row == lastRow && column == lastColumn && orientation == lastOrientation;
    refusedInARow = unchanged ? refusedInARow + 1 : 0;
    lastRow = row;
    lastColumn = column;
    lastOrientation = orientation;
    if (refusedInARow >= refusalsBeforeDrop) {
        refusedInARow = 0;
        return 'I';
    }
    if (orientation != place.orientation) {
        return 'Y';
    }
    return column < place.column ? 'F' : column > place.column ? 'S' : 'I';
}
