/*
 * Turns text pictures into layers and masks, and layers back into pictures, so tests can state
 * wells and results as text.
 */
#include "tests/autoplay/test_layer.h"

#include "game/grid_layout.h"

Layer layerFrom(const PictureWell& well)
{
    Layer layer(well.rows, well.columns);
    layer.load(well.grid(), well.fills.data(), well.top);
    return layer;
}

Layer layerFrom(const std::vector<std::string>& bottomRows)
{
    return layerFrom(PictureWell(bottomRows));
}

std::vector<std::string> bottomRows(const Layer& layer, int count)
{
    std::vector<std::string> picture;
    // count must not exceed the layer's rows, or the first index would be negative. Lines come out
    // top to bottom, without walls or floor.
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
            // Stored row by row, so row 2, column 1 is index 9; characters other than 'X' leave
            // the square empty.
            squares[row * 4 + column] = picture[row][column] == 'X' ? 1 : 0;
        }
    }
}
