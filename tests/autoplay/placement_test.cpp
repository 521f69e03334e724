#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "tests/autoplay/test_layer.h"

namespace {

constexpr int squareType = 0;
constexpr int barType = 1;
constexpr int flat = 0;
constexpr int upright = 1;

TEST(FitsTest, TestsOnlyThePieceOwnCells)
{
    const AutoPlayer player(wellRows, wellColumns);
    const TestLayer layer({"X..........."});
    const TestMask empty({"....", "....", "....", "...."});
    const TestMask square(squareType, 0);  // its cells are box squares (1, 1) to (2, 2)
    struct Case {
        const char* name;
        const TestMask& mask;
        int row;
        int col;
        bool fits;
    };
    const Case cases[] = {
        {"no cells, over the left wall", empty, 0, -3, true},
        {"no cells, over the floor", empty, 20, 4, true},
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
        EXPECT_EQ(player.fits(layer.grid(), c.mask.mask(), c.row, c.col), c.fits);
    }
}

TEST(SlideTest, FlatBarCrossesTheEmptyWellAndLandsOnTheFloor)
{
    const AutoPlayer player(wellRows, wellColumns);
    const TestLayer layer({});
    const TestMask bar(barType, flat);  // its cells are box row 1
    EXPECT_EQ(player.leftmost(layer.grid(), bar.mask(), 0, 4), 0);
    EXPECT_EQ(player.rightmost(layer.grid(), bar.mask(), 0, 4), 8);
    EXPECT_EQ(player.landingRow(layer.grid(), bar.mask(), 0, 4), 18);
}

// The start is never tested: a blocked first step answers the start unchanged,
// even where the piece does not fit at the start itself.
TEST(SlideTest, BlockedFirstStepAnswersTheStart)
{
    const AutoPlayer player(wellRows, wellColumns);
    const TestLayer layer({
        "...X........",
        "....X.......",
        "............",
    });
    const TestMask bar(barType, upright);  // its cells are box column 2
    // Upright at rows 15 to 18 the bar meets a taken square in playfield columns 3 and 4.
    ASSERT_FALSE(player.fits(layer.grid(), bar.mask(), 15, 1));
    ASSERT_FALSE(player.fits(layer.grid(), bar.mask(), 15, 2));
    EXPECT_EQ(player.leftmost(layer.grid(), bar.mask(), 15, 2), 2);
    EXPECT_EQ(player.rightmost(layer.grid(), bar.mask(), 15, 1), 1);
    EXPECT_EQ(player.landingRow(layer.grid(), bar.mask(), 15, 2), 15);
    EXPECT_EQ(player.landingRow(layer.grid(), bar.mask(), 14, 2), 14);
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
    const AutoPlayer player(wellRows, wellColumns);
    for (const PlaceCase& c : placeCases) {
        SCOPED_TRACE(c.name);
        TestLayer layer(c.before);
        const TestMask mask(c.type, c.orientation);
        int cleared = 0;
        player.place(layer.grid(), mask.mask(), layer.fills.data(), c.row, c.col, layer.top, cleared);
        const int count = static_cast<int>(c.after.size());
        EXPECT_EQ(layer.bottomRows(count), c.after);
        EXPECT_EQ(std::vector<int>(layer.fills.end() - 3 - count, layer.fills.end() - 3), c.fillsAfter);
        EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(layer.top, c.topAfter);
    }
}

TEST(PlaceTest, AddsToTheClearedCount)
{
    const AutoPlayer player(wellRows, wellColumns);
    TestLayer layer({"XXXXXXXX...."});
    const TestMask bar(barType, flat);
    int cleared = 2;
    player.place(layer.grid(), bar.mask(), layer.fills.data(), 18, 8, layer.top, cleared);
    EXPECT_EQ(cleared, 3);
}

// A full top row is emptied in place; the row above it, outside the stack, is
// neither read nor moved down.
TEST(CollapseRowTest, FullTopRowIsEmptiedInPlace)
{
    const AutoPlayer player(wellRows, wellColumns);
    TestLayer layer({"..X.........", "XXXXXXXXXXXX", "X..........."});
    layer.top = 18;
    player.collapseRow(layer.grid(), layer.fills.data(), layer.top, 18);
    EXPECT_EQ(layer.bottomRows(3), (std::vector<std::string>{"..X.........", "............", "X..........."}));
    EXPECT_EQ(layer.fills[18], 0);
    EXPECT_EQ(layer.fills[19], 1);
    EXPECT_EQ(layer.top, 19);
}

TEST(CollapseRowTest, LeavesWallsAndFloorTaken)
{
    const AutoPlayer player(wellRows, wellColumns);
    TestLayer layer({"X..........X", "XXXXXXXXXXXX"});
    player.collapseRow(layer.grid(), layer.fills.data(), layer.top, 19);
    for (int row = 0; row < 23; ++row) {
        for (int column : {0, 1, 2, 15, 16, 17}) {
            EXPECT_EQ(layer.rowTable[row][column], 1) << "row " << row << ", grid column " << column;
        }
    }
    for (int column = 0; column < 18; ++column) {
        EXPECT_EQ(layer.rowTable[20][column], 1) << "floor, grid column " << column;
    }
}

}  // namespace
