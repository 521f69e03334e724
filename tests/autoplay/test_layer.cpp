#include "tests/autoplay/test_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/grid_layout.h"

TestLayer::TestLayer(const std::vector<std::string>& bottomRowsPicture, int rows, int columns)
    : rows(rows),
      columns(columns),
      squares(static_cast<std::size_t>(gridHeightFor(rows)) * gridWidthFor(columns), 1),
      rowTable(gridHeightFor(rows)),
      fills(gridHeightFor(rows), 0),
      top(rows)
{
    const int width = gridWidthFor(columns);
    for (int row = 0; row < gridHeightFor(rows); ++row) {
        rowTable[row] = squares.data() + static_cast<std::size_t>(row) * width;
        if (row < rows) {
            std::memset(rowTable[row] + wallColumns, 0, columns);
        }
    }
    const int pictureRows = static_cast<int>(bottomRowsPicture.size());
    if (pictureRows > rows) {
        ADD_FAILURE() << "a picture of " << pictureRows << " rows does not fit a well of " << rows;
        return;
    }
    for (int i = 0; i < pictureRows; ++i) {
        const int row = rows - pictureRows + i;
        const std::string& line = bottomRowsPicture[i];
        if (static_cast<int>(line.size()) != columns) {
            ADD_FAILURE() << "picture row \"" << line << "\" is not " << columns << " squares wide";
            continue;
        }
        for (int column = 0; column < columns; ++column) {
            if (line[column] != '.' && line[column] != 'X') {
                ADD_FAILURE() << "picture row \"" << line << "\" holds '" << line[column] << "'";
                continue;
            }
            if (line[column] == 'X') {
                rowTable[row][column + wallColumns] = 1;
                ++fills[row];
                top = std::min(top, row);
            }
        }
    }
}

Layer layerFrom(const TestLayer& picture)
{
    Layer layer(picture.rows, picture.columns);
    layer.load(picture.grid(), picture.fills.data(), picture.top);
    return layer;
}

Layer layerFrom(const std::vector<std::string>& bottomRows)
{
    return layerFrom(TestLayer(bottomRows));
}

std::vector<std::string> bottomRows(const Layer& layer, int count)
{
    std::vector<std::string> picture;
    for (int row = layer.getRows() - count; row < layer.getRows(); ++row) {
        std::string line;
        for (int column = 0; column < layer.getColumns(); ++column) {
            line += layer.getGrid()[row][column + wallColumns] != 0 ? 'X' : '.';
        }
        picture.push_back(line);
    }
    return picture;
}

TestMask::TestMask(const std::array<const char*, 4>& picture)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            squares[row * 4 + column] = picture[row][column] == 'X' ? 1 : 0;
        }
    }
}
