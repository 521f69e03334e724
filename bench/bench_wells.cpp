#include "bench/bench_wells.h"

#include <algorithm>

#include "game/grid_layout.h"

const std::vector<BenchWell>& benchWells()
{
    static const std::vector<BenchWell> wells{
        {"empty", {}},
        {"mid_game",
         {
             "......X.....",
             ".X....XX....",
             ".XX..XXX...X",
             "XXX.XXXXX.XX",
             "XXXXXXX.XXXX",
             "XX.XXXXXXXXX",
             "XXXXX.XXXXXX",
             "XXXXXXXXX.XX",
             "X.XXXXXXXXXX",
         }},
        {"high_ragged",
         {
             "X..........X",
             "X.........XX",
             "XX..X.....XX",
             "XX.XX...X.XX",
             "XXXXX..XX.XX",
             "XXXXX.XXXXX.",
             "XXX.XXXXXXXX",
             "XXXXXXXX.XXX",
             ".XXXXXXXXXXX",
             "XXXXXX.XXXXX",
             "XXX.XXXXXXXX",
             "XXXXXXXXXX.X",
             "XXXXX.XXXXXX",
             "X.XXXXXXXXXX",
             "XXXXXXXXX.XX",
         }},
        {"full_rows", std::vector<std::string>(8, "XXXXXXXXXXXX")},
    };
    return wells;
}

BenchGrid::BenchGrid(const std::vector<std::string>& bottomRows, int rows, int columns)
    : squares(static_cast<std::size_t>(gridHeightFor(rows)) * gridWidthFor(columns), 1),
      rowTable(gridHeightFor(rows)),
      fills(gridHeightFor(rows), 0),
      top(rows)
{
    for (int row = 0; row < gridHeightFor(rows); ++row) {
        rowTable[row] = squares.data() + static_cast<std::size_t>(row) * gridWidthFor(columns);
        if (row >= rows) {
            continue;
        }
        const int pictureRow = row - (rows - static_cast<int>(bottomRows.size()));
        for (int column = 0; column < columns; ++column) {
            const bool taken = pictureRow >= 0 && bottomRows[pictureRow][column] == 'X';
            rowTable[row][column + wallColumns] = taken ? 1 : 0;
            if (taken) {
                ++fills[row];
                top = std::min(top, row);
            }
        }
    }
}
