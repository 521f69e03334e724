/*
 * Turns a text picture of a well's bottom rows into a grid of taken and free bytes, with colours,
 * row fills and the top row beside it. The picture is checked before any of it is read, and a bad
 * one is laid out as if no rows were given.
 */
#include "harness/well_layout.h"

#include <algorithm>

#include "game/grid_layout.h"

namespace {

constexpr char freeMark = '.';
constexpr char anyColourMark = 'X';
constexpr int anyColour = 6;

bool validMark(char mark)
{
    return mark == freeMark || mark == anyColourMark || (mark >= '0' && mark <= '6');
}

// Returns only the first problem found, counting lines from 0, or an empty string.
std::string pictureProblem(const std::vector<std::string>& bottomRows, int rows, int columns)
{
    if (static_cast<int>(bottomRows.size()) > rows) {
        return "well picture has " + std::to_string(bottomRows.size()) + " rows; the well has " + std::to_string(rows);
    }
    for (std::size_t i = 0; i < bottomRows.size(); ++i) {
        const std::string& line = bottomRows[i];
        const std::string named = "well picture line " + std::to_string(i) + " \"" + line + "\"";
        if (static_cast<int>(line.size()) != columns) {
            return named + " is " + std::to_string(line.size()) + " wide; the well is " + std::to_string(columns);
        }
        if (!std::all_of(line.begin(), line.end(), validMark)) {
            return named + " holds a mark other than . 0-6 X";
        }
    }
    return "";
}

}  // namespace

// Squares start out taken, so walls and floor need no further work and the body writes just the
// playfield. The row pointers lead into squares, which must therefore not be resized.
WellLayout::WellLayout(const std::vector<std::string>& bottomRows, int rows, int columns)
    : problem(pictureProblem(bottomRows, rows, columns)),
      rows(rows),
      columns(columns),
      squares(static_cast<std::size_t>(gridHeightFor(rows)) * gridWidthFor(columns), 1),
      rowTable(gridHeightFor(rows)),
      colours(static_cast<std::size_t>(rows) * columns, -1),
      fills(gridHeightFor(rows), 0),
      top(rows)
{
    const int firstPictureRow = rows - (valid() ? static_cast<int>(bottomRows.size()) : 0);
    for (int row = 0; row < gridHeightFor(rows); ++row) {
        rowTable[row] = squares.data() + static_cast<std::size_t>(row) * gridWidthFor(columns);
        // Floor rows get their pointer above but skip this loop.
        for (int x = 0; x < columns && row < rows; ++x) {
            const char mark = row >= firstPictureRow ? bottomRows[row - firstPictureRow][x] : freeMark;
            const bool locked = mark != freeMark;
            rowTable[row][x + wallColumns] = locked ? 1 : 0;
            if (locked) {
                colours[static_cast<std::size_t>(row) * columns + x] = mark == anyColourMark ? anyColour : mark - '0';
                ++fills[row];
                top = std::min(top, row);
            }
        }
    }
}
