#include "tests/support/picture_well.h"

#include <gtest/gtest.h>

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

bool validPicture(const std::vector<std::string>& bottomRows, int rows, int columns)
{
    if (static_cast<int>(bottomRows.size()) > rows) {
        ADD_FAILURE() << "well picture has " << bottomRows.size() << " rows; the well has " << rows;
        return false;
    }
    for (std::size_t i = 0; i < bottomRows.size(); ++i) {
        const std::string& line = bottomRows[i];
        if (static_cast<int>(line.size()) != columns) {
            ADD_FAILURE() << "well picture line " << i << " \"" << line << "\" is " << line.size()
                          << " wide; the well is " << columns;
            return false;
        }
        if (!std::all_of(line.begin(), line.end(), validMark)) {
            ADD_FAILURE() << "well picture line " << i << " \"" << line << "\" holds a mark other than . 0-6 X";
            return false;
        }
    }
    return true;
}

}  // namespace

PictureWell::PictureWell(const std::vector<std::string>& bottomRows, int rows, int columns)
    : valid(validPicture(bottomRows, rows, columns)),
      rows(rows),
      columns(columns),
      squares(static_cast<std::size_t>(gridHeightFor(rows)) * gridWidthFor(columns), 1),
      rowTable(gridHeightFor(rows)),
      colours(static_cast<std::size_t>(rows) * columns, -1),
      fills(gridHeightFor(rows), 0),
      top(rows)
{
    const int firstPictureRow = rows - (valid ? static_cast<int>(bottomRows.size()) : 0);
    for (int row = 0; row < gridHeightFor(rows); ++row) {
        rowTable[row] = squares.data() + static_cast<std::size_t>(row) * gridWidthFor(columns);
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
