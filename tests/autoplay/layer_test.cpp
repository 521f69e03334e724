#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/layer.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"
#include "tests/autoplay/test_layer.h"

namespace {

constexpr int squareType = 0;
constexpr int barType = 1;
constexpr int flat = 0;
constexpr int upright = 1;

TEST(FitsTest, TestsOnlyThePieceOwnCells)
{
    const Layer layer = layerFrom({"X..........."});
    const TestMask noCells({"....", "....", "....", "...."});
    const Mask empty = noCells.mask();
    const Mask square = shapeMask(squareType, 0);  // its cells are box squares (1, 1) to (2, 2)
    struct Case {
        const char* name;
        Mask mask;
        int row;
        int col;
        bool fits;
    };
    const Case cases[] = {
        {"no cells, over the left wall", empty, 0, -3, true},
        {"no cells, over the floor", empty, wellRows, 4, true},
        {"free squares", square, 0, 4, true},
        {"a cell on the left wall", square, 0, -2, false},
        {"a cell on the right wall", square, 0, 10, false},
        {"a cell on the floor", square, 18, 4, false},
        {"a cell on a taken square", square, 17, -1, false},
        {"empty box squares over a taken square", square, 17, 0, true},
        {"empty box squares on the wall and floor", square, 17, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layer.fits(c.mask, c.row, c.col), c.fits);
    }
}

TEST(SlideTest, FlatBarCrossesTheEmptyWellAndLandsOnTheFloor)
{
    const Layer layer(wellRows, wellColumns);
    const Mask bar = shapeMask(barType, flat);  // its cells are box row 1
    EXPECT_EQ(layer.leftmost(bar, 0, 4), 0);
    EXPECT_EQ(layer.rightmost(bar, 0, 4), 8);
    EXPECT_EQ(layer.landingRow(bar, 0, 4), 18);
}

// The start is never tested: a blocked first step answers the start unchanged,
// even where the piece does not fit at the start itself.
TEST(SlideTest, BlockedFirstStepAnswersTheStart)
{
    const Layer layer = layerFrom({
        "...X........",
        "....X.......",
        "............",
    });
    const Mask bar = shapeMask(barType, upright);  // its cells are box column 2
    // Upright at rows 15 to 18 the bar meets a taken square in playfield columns 3 and 4.
    ASSERT_FALSE(layer.fits(bar, 15, 1));
    ASSERT_FALSE(layer.fits(bar, 15, 2));
    EXPECT_EQ(layer.leftmost(bar, 15, 2), 2);
    EXPECT_EQ(layer.rightmost(bar, 15, 1), 1);
    EXPECT_EQ(layer.landingRow(bar, 15, 2), 15);
    EXPECT_EQ(layer.landingRow(bar, 14, 2), 14);
}

struct PlaceCase {
    const char* name;
    std::vector<std::string> before;
    int type;
    int orientation;
    int row;
    int col;
    std::vector<std::string> after;
    std::vector<int> fillsAfter;  // of the same rows
    int cleared;
    int topAfter;
};

const std::vector<PlaceCase> placeCases{
    {"no row completed: the top becomes the box row",
     {"............", "............", "X..........."}, barType, flat, 17, 4,
     {"............", "....XXXX....", "X..........."}, {0, 4, 1}, 0, 17},
    {"one row completed: the rows above close up",
     {"..X.........", "X...........", "XXXXXXXX...."}, barType, flat, 18, 8,
     {"............", "..X.........", "X..........."}, {0, 1, 1}, 1, 18},
    {"two rows completed around one that is not",
     {"X...........", "XXXXXXXXXXX.", "XXXX.XXXXXX.", "XXXXXXXXXXX.", ".XXXXXXXXXX."}, barType, upright, 16, 9,
     {"............", "............", "X...........", "XXXX.XXXXXXX", ".XXXXXXXXXXX"}, {0, 0, 1, 11, 11}, 2, 17},
    // The square's cells land on one taken and one free square in each row: the
    // upper row's count passes the width and stays, the lower one's reaches it,
    // though a square of that row is still free, and the row goes.
    {"over taken squares: counts grow by every cell written",
     {"............", "XXXXXXXXXXX.", "XXXXXXXXX..X"}, squareType, 0, 17, 9,
     {"............", "............", "XXXXXXXXXXXX"}, {0, 0, 13}, 1, 18},
};

TEST(PlaceTest, WritesThePieceAndRemovesTheRowsItCompletes)
{
    for (const PlaceCase& c : placeCases) {
        SCOPED_TRACE(c.name);
        Layer layer = layerFrom(c.before);
        EXPECT_EQ(layer.place(shapeMask(c.type, c.orientation), c.row, c.col), c.cleared);
        const int count = static_cast<int>(c.after.size());
        EXPECT_EQ(bottomRows(layer, count), c.after);
        std::vector<int> fillsAfter;
        for (int row = wellRows - count; row < wellRows; ++row) {
            fillsAfter.push_back(layer.fillAt(row));
        }
        EXPECT_EQ(fillsAfter, c.fillsAfter);
        EXPECT_EQ(layer.getTop(), c.topAfter);
    }
}

// A full top row is emptied in place; the row above it, outside the stack, is
// neither read nor moved down.
TEST(CollapseRowTest, FullTopRowIsEmptiedInPlace)
{
    const PictureWell picture({"..X.........", "XXXXXXXXXXXX", "X..........."});
    Layer layer(wellRows, wellColumns);
    layer.load(picture.grid(), picture.fills.data(), 18);
    layer.collapseRow(18);
    EXPECT_EQ(bottomRows(layer, 3), (std::vector<std::string>{"..X.........", "............", "X..........."}));
    EXPECT_EQ(layer.fillAt(18), 0);
    EXPECT_EQ(layer.fillAt(19), 1);
    EXPECT_EQ(layer.getTop(), 19);
}

TEST(CollapseRowTest, LeavesWallsAndFloorTaken)
{
    Layer layer = layerFrom({"X..........X", "XXXXXXXXXXXX"});
    layer.collapseRow(19);
    const Layer::Grid grid = layer.getGrid();
    for (int row = 0; row < gridHeightFor(wellRows); ++row) {
        for (int column : {0, 1, 2, 15, 16, 17}) {
            EXPECT_EQ(grid[row][column], 1) << "row " << row << ", grid column " << column;
        }
    }
    for (int column = 0; column < gridWidthFor(wellColumns); ++column) {
        EXPECT_EQ(grid[wellRows][column], 1) << "floor, grid column " << column;
    }
}

// Only the rows below the higher of the two tops can differ, whichever layer
// held the taller stack.
TEST(CopyFromTest, LeavesTheLayerEqualToTheSource)
{
    struct Case {
        const char* name;
        std::vector<std::string> source;
        std::vector<std::string> destination;
    };
    const Case cases[] = {
        {"over an empty well", {"..X.........", "XXXXX.XXXXXX"}, {}},
        {"over a taller stack", {"XXXXXXX.XXXX"},
         {"X...........", "X...X.......", "XX..XX....XX", "XXXXXXX.XXXX", "XXXXXXX.XXXX"}},
        {"over a lower stack", {"XX..........", "XX.X........", "XXXX.XXXXXXX", "XXXXXXX.XXXX"}, {"X..........X"}},
        {"an empty well over a stack", {}, {"XXXX.XXXXXXX", "XXXXXXX.XXXX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureWell picture(c.source);
        picture.fills[21] = 5;  // whatever the board keeps for its floor
        Layer source(wellRows, wellColumns);
        source.load(picture.grid(), picture.fills.data(), picture.top);
        Layer destination = layerFrom(c.destination);
        destination.copyFrom(source);
        for (int row = 0; row < gridHeightFor(wellRows); ++row) {
            EXPECT_EQ(std::memcmp(destination.getGrid()[row], picture.grid()[row], gridWidthFor(wellColumns)), 0)
                << "row " << row;
            EXPECT_EQ(destination.fillAt(row), picture.fills[row]) << "row " << row;
        }
        EXPECT_EQ(destination.getTop(), picture.top);
    }
}

}  // namespace
