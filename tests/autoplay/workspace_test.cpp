#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "game/piece.h"
#include "game/shape_table.h"
#include "tests/autoplay/auto_player_access.h"
#include "tests/autoplay/test_layer.h"

namespace {

bool sameRows(AutoPlayer::ConstGrid a, AutoPlayer::ConstGrid b, int gridHeight, int gridWidth)
{
    for (int row = 0; row < gridHeight; ++row) {
        if (std::memcmp(a[row], b[row], gridWidth) != 0) {
            return false;
        }
    }
    return true;
}

Piece pieceOf(int type, int orientation)
{
    Piece piece;
    piece.setShape(type);
    piece.setOrientation(orientation);
    return piece;
}

TEST(LoadTest, SnapshotsTheWellAndBothPieces)
{
    AutoPlayer player(wellRows, wellColumns);
    TestLayer well({
        "..XX........",
        "X.XXX..XXXXX",
        "XXXXXXX.XXXX",
    });
    well.top = 16;
    // Floor rows carry whatever the board keeps for them; every count is copied.
    well.fills[21] = 5;
    player.load(well.grid(), well.fills.data(), well.top, pieceOf(6, 3), pieceOf(2, 0), {5, 7}, 3);

    EXPECT_TRUE(sameRows(AutoPlayerAccess::baseGrid(player), well.grid(), 23, 18));
    EXPECT_EQ(AutoPlayerAccess::baseFill(player), well.fills);
    EXPECT_EQ(AutoPlayerAccess::baseTop(player), 16);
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
        int nextCol;
    };
    // The halving of the grid width truncates: 11 columns make a grid 17 wide.
    for (const Case c : {Case{12, 4}, Case{11, 3}, Case{10, 3}}) {
        SCOPED_TRACE(c.columns);
        AutoPlayer player(20, c.columns);
        const TestLayer well({}, 20, c.columns);
        player.load(well.grid(), well.fills.data(), well.top, pieceOf(0, 0), pieceOf(1, 0), {9, 0}, 0);
        EXPECT_EQ(AutoPlayerAccess::nextPosition(player).row, 0);
        EXPECT_EQ(AutoPlayerAccess::nextPosition(player).column, c.nextCol);
    }
}

// Only the rows below the higher of the two tops can differ, whichever layer
// held the taller stack.
TEST(CopyLayerTest, DestinationEqualsTheSource)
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
    const AutoPlayer player(wellRows, wellColumns);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLayer source(c.source);
        source.fills[21] = 5;  // whatever the board keeps for its floor
        TestLayer destination(c.destination);
        player.copyLayer(destination.grid(), source.grid(), destination.fills.data(), source.fills.data(),
                         destination.top, source.top);
        EXPECT_TRUE(sameRows(destination.grid(), source.grid(), 23, 18));
        EXPECT_EQ(destination.fills, source.fills);
        EXPECT_EQ(destination.top, source.top);
    }
}

TEST(SetMaskTest, CopiesTheShapeTableEntry)
{
    const AutoPlayer player(wellRows, wellColumns);
    TestMask mask({"XXXX", "XXXX", "XXXX", "XXXX"});
    for (int type = 0; type < shapeTypes; ++type) {
        for (int orientation = 0; orientation < shapeOrientations; ++orientation) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", orientation " << orientation);
            player.setMask(mask.rowTable, type, orientation);
            EXPECT_EQ(std::memcmp(mask.squares, shapeMask(type, orientation), maskSize), 0);
        }
    }
}

}  // namespace
