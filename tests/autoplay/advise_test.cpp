#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/carry_out_advice.h"
#include "game/board.h"
#include "tests/support/board_access.h"
#include "tests/support/board_window_test.h"
#include "tests/support/well_picture.h"

namespace {

constexpr int squareType = 0;
constexpr int barType = 1;
constexpr int tType = 6;

class AdviseTest : public BoardWindowTest {
protected:
    // Asks for advice and carries it out as the single-step key does, until the
    // advice is Down; answers every advice given, Down last.
    static std::vector<Advice> followAdvice(Board& board)
    {
        std::vector<Advice> given;
        while (given.size() < 20) {
            const std::optional<Advice> advice = board.advise();
            if (!advice) {
                ADD_FAILURE() << "no advice";
                break;
            }
            given.push_back(*advice);
            if (*advice == Advice::Down) {
                break;
            }
            carryOutAdvice(board, *advice, AdviceForm::singleStep);
        }
        return given;
    }
};

// The T is wanted pointing up, two quarter turns from where it comes in: one
// turn per request, each advised before any shift, then the shifts and Down.
TEST_F(AdviseTest, TurnsOneStepPerRequestBeforeShifting)
{
    Board& board = makeBoard();
    BoardAccess::layWell(board, {"XXX...XXXXXX"});
    BoardAccess::placeCurrent(board, tType, 0, {0, 4});
    BoardAccess::setNextType(board, squareType);

    const std::vector<Advice> given = followAdvice(board);
    ASSERT_GE(given.size(), 3u);
    EXPECT_EQ(given[0], Advice::Rotate);
    EXPECT_EQ(given[1], Advice::Rotate);
    EXPECT_EQ(std::count(given.begin() + 2, given.end(), Advice::Rotate), 0);
    EXPECT_EQ(given.back(), Advice::Down);
    EXPECT_EQ(board.getCurrent().getOrientation(), 2);
}

// A lying bar at row 12 above a shaft in the left column. The square at row 14
// beside it stops it standing up where it is; `above` adds rows over that one.
Board& barAboveShaft(Board& board, const std::vector<std::string>& above)
{
    std::vector<std::string> well = above;
    for (const char* row : {"......X.....", "............", "............", ".XXXXXXXXXXX", ".XXXXXXXXXXX",
                            ".XXXXXXXXXXX"}) {
        well.push_back(row);
    }
    BoardAccess::layWell(board, well);
    BoardAccess::placeCurrent(board, barType, 0, {12, 4});
    BoardAccess::setNextType(board, squareType);
    return board;
}

// The bar should stand up and go down the shaft, but the turn is refused where it
// stands. Asking for that turn again and again would leave the piece standing for
// good, so the advice shifts it towards the shaft first; one column further left
// the turn goes through.
TEST_F(AdviseTest, RefusedTurnShiftsTowardsTheTargetFirst)
{
    Board& board = barAboveShaft(makeBoard(), {});
    ASSERT_FALSE(board.canRotate(false));

    const std::vector<std::string> wellBefore = wellShape(board);
    EXPECT_EQ(board.advise(), Advice::Left);
    // Advising changes nothing of the board.
    EXPECT_EQ(wellShape(board), wellBefore);
    EXPECT_EQ(board.getPieceRow(), 12);
    EXPECT_EQ(board.getPieceCol(), 4);

    EXPECT_EQ(followAdvice(board), (std::vector<Advice>{Advice::Left, Advice::Rotate, Advice::Left, Advice::Left,
                                                       Advice::Left, Advice::Left, Advice::Left, Advice::Down}));
    EXPECT_EQ(board.getPieceCol(), -2);
}

// With the turn refused and a square in the way of the shift too, the piece goes
// down as it is rather than wait for a turn that never comes.
TEST_F(AdviseTest, RefusedTurnWithNoRoomToShiftGoesDown)
{
    Board& board = barAboveShaft(makeBoard(), {"...X........"});
    ASSERT_FALSE(board.canRotate(false));
    ASSERT_FALSE(board.fits({12, 3}));

    EXPECT_EQ(board.advise(), Advice::Down);
}

// The J wants turning, but no turn fits where it stands nor in the column it could
// shift to. Shifting there would only bring it where the turn is refused again,
// and the next search could send it back, so it goes down as it is.
TEST_F(AdviseTest, RefusedTurnGoesDownWhenTheTurnIsRefusedBesideToo)
{
    constexpr int jType = 4;
    Board& board = makeBoard();
    BoardAccess::layWell(board, {
                                    ".X...X.X...X",
                                    "XX.XXX.XXXXX",
                                    "X.XXXXXXXXXX",
                                    "..X.X...XXXX",
                                });
    BoardAccess::placeCurrent(board, jType, 0, {14, 0});
    BoardAccess::setNextType(board, 2);
    ASSERT_FALSE(board.canRotate(false));
    ASSERT_TRUE(board.fits({14, 1})) << "the shift itself could be made";

    EXPECT_EQ(board.advise(), Advice::Down);
}

}  // namespace
