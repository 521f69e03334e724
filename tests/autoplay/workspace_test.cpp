/*
 * Checks what AutoPlayer::load keeps of the well and the pieces handed to it. Each test builds a
 * PictureWell, loads it, then reads the player's inner state through AutoPlayerAccess with no
 * other player call in between. One test covers the copied grid, counts and piece data, the other
 * the start position worked out for the next piece.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "harness/piece_of.h"
#include "tests/autoplay/auto_player_access.h"
#include "tests/support/picture_well.h"

namespace {

TEST(LoadTest, SnapshotsTheWellAndBothPieces)
{
    AutoPlayer player(wellRows, wellColumns);
    PictureWell well({
        "..XX........",
        "X.XXX..XXXXX",
        "XXXXXXX.XXXX",
    });
    well.top = 16;
    // Floor rows carry whatever the board keeps for them; every count is copied.
    well.fills[21] = 5;
    player.load(well.grid(), well.fills.data(), well.top, pieceOf(6, 3), pieceOf(2, 0), {5, 7}, 3);

    const Layer& base = AutoPlayerAccess::base(player);
    // Runs over the grid's full height, not just the well's rows, so the floor rows are compared
    // too.
    for (int row = 0; row < gridHeightFor(wellRows); ++row) {
        EXPECT_EQ(std::memcmp(base.getGrid()[row], well.grid()[row], gridWidthFor(wellColumns)), 0) << "row " << row;
        EXPECT_EQ(base.fillAt(row), well.fills[row]) << "row " << row;
    }
    EXPECT_EQ(base.getTop(), 16);
    EXPECT_EQ(AutoPlayerAccess::currentType(player), 6);
    EXPECT_EQ(AutoPlayerAccess::nextType(player), 2);
    EXPECT_EQ(AutoPlayerAccess::currentOrientation(player), 3);
    EXPECT_EQ(AutoPlayerAccess::currentPosition(player).row, 5);
    EXPECT_EQ(AutoPlayerAccess::currentPosition(player).column, 7);
}

TEST(LoadTest, NextPieceStartsAtTheSpawnPosition)
{
    struct Case {
        int columns;
        // The odd width 17 halves to 8, so 11 columns expect the same column as 10.
        int nextCol;
    };
    // The halving of the grid width truncates: 11 columns make a grid 17 wide.
    for (const Case c : {Case{wellColumns, 4}, Case{11, 3}, Case{10, 3}}) {
        SCOPED_TRACE(c.columns);
        AutoPlayer player(wellRows, c.columns);
        const PictureWell well({}, wellRows, c.columns);
        // The current piece stands at row 9, so a next position copied from it would fail the row
        // check.
        player.load(well.grid(), well.fills.data(), well.top, pieceOf(0, 0), pieceOf(1, 0), {9, 0}, 0);
        EXPECT_EQ(AutoPlayerAccess::nextPosition(player).row, 0);
        EXPECT_EQ(AutoPlayerAccess::nextPosition(player).column, c.nextCol);
    }
}

}  // namespace
