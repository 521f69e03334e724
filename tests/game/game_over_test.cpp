#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "game/board.h"
#include "game/game_over_text.h"
#include "game/random_number.h"
#include "headless/control.h"
#include "tests/support/board_access.h"
#include "tests/support/board_invariants.h"
#include "tests/support/board_window_test.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

namespace {

// What the board said while the game-over box was open.
struct WhileOpen {
    bool endingGame = false;
    std::size_t keysSoFar = 0;
    int pieceRow = -1;
    int pieceCol = -1;
    int currentType = -1;
    PixelPair pieceOrigin{};
};

class GameOverTest : public BoardWindowTest {
protected:
    // A square comes to rest on the stack at the right while the stack under the
    // spawn position leaves no room for the next square.
    void SetUp() override
    {
        BoardWindowTest::SetUp();
        Board& board = makeBoard();
        std::vector<std::string> well(18, ".....XX...XX");
        well[0] = ".....XX.....";
        BoardAccess::layWell(board, well);
        BoardAccess::placeCurrent(board, 0, 0, {0, 9});
        BoardAccess::setNextType(board, 0);
        board.paint(true);
        headless::onMessageBox([this](const headless::MessageBoxRecord&) {
            whileOpen = {this->board->isEndingGame(), keys.size(),       this->board->getPieceRow(),
                         this->board->getPieceCol(),  this->board->getCurrent().getType(),
                         this->board->getPieceOrigin()};
            return IDOK;
        });
    }

    WhileOpen whileOpen;
};

TEST_F(GameOverTest, BlockedSpawnShowsTheBoxBetweenPauseAndNewGame)
{
    EXPECT_FALSE(board->stepDown(false));

    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
    EXPECT_EQ(box.owner, window);
    EXPECT_EQ(box.text, gameOverText);
    EXPECT_EQ(box.text, ":)\xcb\xc0\xc1\xcb......");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK));

    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, static_cast<UINT>(VK_PAUSE));
    EXPECT_TRUE(keys[0].endingGame);
    EXPECT_EQ(keys[0].boxesShown, 0);
    EXPECT_EQ(keys[1].key, static_cast<UINT>(VK_F2));
    EXPECT_FALSE(keys[1].endingGame);
    EXPECT_EQ(keys[1].boxesShown, 1);
    EXPECT_EQ(keys[1].openBoxes, 0);
    EXPECT_FALSE(board->isEndingGame());
}

// While the box is open the new shape stands at the spawn position, not yet
// placed or painted, and the old origin is kept.
TEST_F(GameOverTest, BoardStandsHalfwayIntoTheNextPieceWhileTheBoxIsOpen)
{
    board->stepDown(false);
    EXPECT_TRUE(whileOpen.endingGame);
    EXPECT_EQ(whileOpen.keysSoFar, 1u);
    EXPECT_EQ(whileOpen.pieceRow, 0);
    EXPECT_EQ(whileOpen.pieceCol, 4);
    EXPECT_EQ(whileOpen.currentType, 0);
    EXPECT_EQ(whileOpen.pieceOrigin.top, 25);
    EXPECT_EQ(whileOpen.pieceOrigin.left, 250);
}

// The new game's falling piece is the one the reset drew; the preview is drawn afresh after it.
TEST_F(GameOverTest, NewGameStartsOnAnEmptyWell)
{
    std::srand(3);
    const int resetCurrent = randomNumber() % 7;
    randomNumber();
    const int newNext = randomNumber() % 7;
    std::srand(3);

    board->stepDown(false);
    EXPECT_EQ(wellShape(*board), std::vector<std::string>(20, "............"));
    EXPECT_EQ(board->getStackTop(), 20);
    EXPECT_EQ(board->getPieceRow(), 0);
    EXPECT_EQ(board->getPieceCol(), 4);
    EXPECT_EQ(board->getCurrent().getType(), resetCurrent);
    EXPECT_EQ(board->getNext().getType(), newNext);
    EXPECT_EQ(checkBoardInvariants(*board), "");
    EXPECT_EQ(checkScreenMatchesBoard(*board, window), "");
}

// The shell answers F2 with a new game of its own; the board's own reset after
// it leaves the same empty well.
TEST_F(GameOverTest, ShellsNewGameOnF2LeavesTheWellEmptyAsWell)
{
    onKey = [this](UINT key) {
        if (key == VK_F2) {
            board->reset();
        }
    };
    board->stepDown(false);
    EXPECT_EQ(wellShape(*board), std::vector<std::string>(20, "............"));
    EXPECT_EQ(checkBoardInvariants(*board), "");
    EXPECT_EQ(checkScreenMatchesBoard(*board, window), "");
}

// The square that ends the game rests against a wall, its box over the wall's
// columns, where the next shape's squares land before the new game places it.
// The stack under the spawn position leaves room for no shape. Whatever the next
// shape, the frames come through the end of the game whole.
struct WallCase {
    const char* wall;
    const char* stackRow;  // under the square, beside the stack that blocks the spawn position
    int squareColumn;
};

class GameOverAtTheWall : public BoardWindowTest, public testing::WithParamInterface<std::tuple<WallCase, int>> {};

TEST_P(GameOverAtTheWall, LeavesTheFramesAsAFullRepaintShowsThem)
{
    const auto [wall, nextType] = GetParam();
    Board& board = makeBoard();
    std::vector<std::string> well(19, wall.stackRow);
    well[0] = well[1] = ".....XX.....";
    BoardAccess::layWell(board, well);
    BoardAccess::placeCurrent(board, 0, 0, {0, wall.squareColumn});
    BoardAccess::setNextType(board, nextType);
    board.paint(true);
    onKey = [&board](UINT key) {
        if (key == VK_F2) {
            board.reset();
        }
    };

    board.stepDown(false);
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    EXPECT_EQ(checkScreenMatchesFullRepaint(board, window), "");
}

INSTANTIATE_TEST_SUITE_P(EveryNextShape, GameOverAtTheWall,
                         testing::Combine(testing::Values(WallCase{"left", "XX...XX.....", -1},
                                                          WallCase{"right", ".....XX...XX", 9}),
                                          testing::Range(0, 7)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).wall) + "WallNextType" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
