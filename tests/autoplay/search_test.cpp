#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "headless/control.h"
#include "tests/autoplay/auto_player_access.h"
#include "tests/autoplay/search_fixture.h"
#include "tests/autoplay/test_layer.h"

namespace {

constexpr int squareType = 0;
constexpr int barType = 1;
constexpr int tType = 6;
constexpr GridPosition spawn{0, 4};

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }

    AutoPlayer player{wellRows, wellColumns};
};

// Pairs = current placements x next placements; from the spawn of an empty well
// the square reaches columns -1 to 9, the bar 0 to 8 lying and -2 to 9 upright,
// the T 10, 11, 10 and 11 columns in its four orientations.
TEST_F(SearchTest, TriesEveryColumnEachPieceCanSlideTo)
{
    struct Case {
        const char* name;
        std::vector<std::string> well;
        Trial trial;
        int pairs;
    };
    const Case cases[] = {
        {"square then square", {}, {squareType, 0, spawn, squareType}, 11 * 4 * 11},
        {"bar then bar", {}, {barType, 0, spawn, barType}, (9 + 12) * (9 + 12 + 9 + 12)},
        {"T then square", {}, {tType, 0, spawn, squareType}, (10 + 11 + 10 + 11) * 4 * 11},
        // Low in a shaft the square slides only between the shaft's walls; the next
        // piece still starts from the spawn, above them.
        {"square in a shaft", {"XX.......XXX", "XX.......XXX", "XX.......XXX", "XX.......XXX"},
         {squareType, 0, {15, 4}, squareType}, 6 * 4 * 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        searchWell(player, c.well, c.trial);
        EXPECT_EQ(player.getPairsTried(), c.pairs);
    }
}

// The well is its own mirror image and so is the scoring: the square that fills
// the left gap ties with the one that fills the right, the next square filling the
// other. The first pair reached wins.
TEST_F(SearchTest, TieGoesToTheLeftmostColumn)
{
    const std::vector<std::string> well{"XXX..XX..XXX", "XXX..XX..XXX"};
    EXPECT_EQ(searchWell(player, well, {squareType, 0, spawn, squareType}), (AutoPlayer::Target{2, 0}));
}

// The upright bar overlaps a square where it stands, so it cannot get to the
// shaft to its right that only it would fill, clearing four rows; without that
// square it goes there.
TEST_F(SearchTest, OrientationBlockedWhereThePieceStandsOffersOnlyColumnsToItsLeft)
{
    struct Case {
        const char* name;
        int pieceCol;  // the bar stands in rows 10 to 13 of playfield column pieceCol + 2
        std::vector<GridPosition> blocking;
    };
    const Case cases[] = {
        {"free to its left", 4, {{12, 6}}},
        {"blocked to its left as well", 0, {{12, 2}, {13, 1}}},
    };
    std::vector<std::string> stack(wellRows - 4, "............");
    stack.resize(wellRows, "XXXXXXXX.XXX");
    const AutoPlayer::Target intoShaft{6, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Trial trial{barType, 1, {10, c.pieceCol}, squareType};
        EXPECT_EQ(searchWell(player, stack, trial), intoShaft);

        std::vector<std::string> blocked = stack;
        for (const GridPosition square : c.blocking) {
            blocked[square.row][square.column] = 'X';
        }
        const AutoPlayer::Target target = searchWell(player, blocked, trial);
        EXPECT_NE(target, intoShaft);
        if (c.blocking.size() > 1) {
            EXPECT_EQ(target.targetOrientation, 0) << "upright, the bar has no column at all";
        }
    }
    EXPECT_TRUE(headless::messageBoxes().empty());
}

// Four taken rows over the piece: it fits nowhere it stands or one column to the
// left, in any orientation, so nothing is tried.
TEST_F(SearchTest, NoPlacementShowsTheNoticeOnceAndKeepsThePiece)
{
    std::vector<std::string> well{"XXXXXXXXXXX.", "XXXXXXXXXXX.", "XXXXXXXXXXX.", "XXXXXXXXXXX."};
    well.resize(wellRows, "............");
    const AutoPlayer::Target target = searchWell(player, well, {tType, 3, spawn, squareType});

    EXPECT_EQ(target, (AutoPlayer::Target{4, 3}));
    EXPECT_EQ(player.getPairsTried(), 0);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxRecord& notice = headless::messageBoxes()[0];
    expectNoPlacementNotice(notice);
    EXPECT_FALSE(player.isSearching());
}

// Squares in row 1 block the next square at the spawn and on both sides of it.
// Its start is never tested: it is tried in the spawn column alone. With row 2
// free it drops past the blocking squares, as a drop from row 1 (the drop-score
// tests check where such drops land). With a square of row 2 in its way too it
// stays where it starts and is placed over the squares it overlaps: the last
// trial shows it in the second layer, beside the current bar's last trial, and
// counts all four of its cells in the row fills.
TEST_F(SearchTest, NextPieceStartsAtTheSpawnEvenWhenBlocked)
{
    for (const bool rowBelowBlocked : {false, true}) {
        SCOPED_TRACE(rowBelowBlocked ? "row below blocked" : "row below free");
        std::vector<std::string> well(wellRows, "............");
        well[1] = "....XXXX....";
        well[2] = rowBelowBlocked ? ".....X......" : "............";
        searchWell(player, well, {barType, 1, {4, 0}, squareType});

        // From where it stands the bar reaches columns 0 to 8 lying and -2 to 9 upright.
        EXPECT_EQ(player.getPairsTried(), (9 + 12) * 4 * 1);
        if (rowBelowBlocked) {
            std::vector<std::string> lastTrial(wellRows, "............");
            lastTrial[1] = "....XXXX....";
            lastTrial[2] = ".....XX.....";
            lastTrial[16] = lastTrial[17] = lastTrial[18] = lastTrial[19] = "...........X";
            const Layer& second = AutoPlayerAccess::second(player);
            EXPECT_EQ(bottomRows(second, wellRows), lastTrial);
            EXPECT_EQ(second.fillAt(1), 6);
            EXPECT_EQ(second.fillAt(2), 3);
        }
    }
    EXPECT_TRUE(headless::messageBoxes().empty());
}

}  // namespace
