// The end of a game and the autoplayer's notice, as the shell lives through them.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/main_window.h"
#include "game/board.h"
#include "game_run.h"
#include "headless/control.h"
#include "tests/support/screen_check.h"

namespace {

const std::string gameOverText = ":)\xcb\xc0\xc1\xcb......";            // :)死了......
const std::string noPlacementText = "\xc3\xbb\xd3\xd0\xbf\xc9\xb7\xc5\xb5\xc4\xce\xbb\xd6\xc3";  // 没有可放的位置
const std::string noPlacementCaption = "\xd0\xce\xd7\xb4";                  // 形状

headless::TimerInfo tick()
{
    return headless::timer(headless::mainWindow(), gameTimer);
}

// What a tick or a move could change.
struct Snapshot {
    int pieceRow, pieceCol, orientation, stackTop;
    std::vector<int> fills;

    static Snapshot take()
    {
        Snapshot snapshot{board->getPieceRow(), board->getPieceCol(), board->getCurrent().getOrientation(),
                          board->getStackTop(), {}};
        for (int row = 0; row < board->getRows(); ++row) {
            snapshot.fills.push_back(board->fillAt(row));
        }
        return snapshot;
    }
    bool operator==(const Snapshot&) const = default;
};

int boxesWithText(const std::string& text)
{
    int count = 0;
    for (const headless::MessageBoxRecord& box : headless::messageBoxes()) {
        count += box.text == text;
    }
    return count;
}

bool wellIsEmpty()
{
    for (int row = 0; row < board->getRows(); ++row) {
        if (board->fillAt(row) != 0) {
            return false;
        }
    }
    return true;
}

// Twenty rows pushed in fill the well but for one hole a row, so the next lock
// leaves no room for the piece after it.
class GameOver : public testing::Test {
protected:
    void SetUp() override
    {
        run.boxes([this](const headless::MessageBoxRecord& box) {
            if (box.text != gameOverText) {
                return IDOK;
            }
            EXPECT_EQ(box.owner, headless::mainWindow());
            EXPECT_EQ(box.caption, "");
            EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK));
            pausedWhenShown = paused;
            const Snapshot before = Snapshot::take();
            headless::advance(2000);
            EXPECT_EQ(Snapshot::take(), before) << "no tick may step the game behind its game-over box";
            return IDOK;
        });
    }

    GameRun run;
    bool pausedWhenShown = false;
};

TEST_F(GameOver, PausesShowsTheBoxThenStartsANewGame)
{
    run.press(VK_INSERT, 20).press('I').check([this] {
        EXPECT_EQ(boxesWithText(gameOverText), 1);
        EXPECT_TRUE(pausedWhenShown);
        EXPECT_TRUE(wellIsEmpty());
        EXPECT_EQ(board->getPieceRow(), 0);
        EXPECT_EQ(board->getPieceCol(), 4);
        EXPECT_FALSE(paused);
        EXPECT_TRUE(tick().running);
        EXPECT_EQ(tick().interval, 200u);
    });
    EXPECT_EQ(run.play(), 0);
}

TEST_F(GameOver, EndingWhilePausedStillFreezesTheGameBehindTheBox)
{
    // Page Up restarts the tick while paused, so the game can end with the pause set.
    run.press(VK_PAUSE).press(VK_PRIOR).press(VK_INSERT, 20).wait(1000).check([this] {
        EXPECT_EQ(boxesWithText(gameOverText), 1);
        EXPECT_FALSE(pausedWhenShown) << "its Pause press lifted the pause it found";
        EXPECT_FALSE(paused);
        EXPECT_TRUE(tick().running);
        EXPECT_EQ(tick().interval, 200u);
    });
    EXPECT_EQ(run.play(), 0);
}

TEST_F(GameOver, InAutoModeTheNewGameTicksAtTheAutoPace)
{
    run.press(VK_F3).press(VK_NEXT).press(VK_INSERT, 20).wait(500).check([] {
        EXPECT_GE(boxesWithText(gameOverText), 1);
        EXPECT_TRUE(autoMode);
        EXPECT_TRUE(tick().running);
        EXPECT_EQ(tick().interval, 90u);
    });
    EXPECT_EQ(run.play(), 0);
}

// Rows pushed in often, and pieces turned, shifted towards a wall and dropped,
// end games with the last piece's box over the walls too. After every game
// over the whole window shows what a full repaint of the new game shows.
TEST(GameOverPicture, EveryGameOverLeavesTheFramesWhole)
{
    constexpr int gamesToEnd = 40;
    constexpr int moves = 1500;
    std::mt19937 choices(7);
    GameRun run;
    int gamesChecked = 0;
    for (int move = 0; move < moves; ++move) {
        run.press('Y', choices() % 3).press(choices() % 2 == 0 ? 'S' : 'F', choices() % 7);
        run.press(choices() % 3 == 0 ? 'I' : VK_INSERT).check([&gamesChecked] {
            if (boxesWithText(gameOverText) == gamesChecked || gamesChecked == gamesToEnd) {
                return;
            }
            ++gamesChecked;
            EXPECT_EQ(checkScreenMatchesFullRepaint(*board, headless::mainWindow()), "")
                << "after game over " << gamesChecked;
        });
    }
    EXPECT_EQ(run.play(), 0);
    EXPECT_EQ(gamesChecked, gamesToEnd);
}

// With the well full but for one hole a row, the falling piece fits nowhere and
// the autoplayer says so. Its notice has no owner: ticks and keys reach the game
// while it is open, and none of them may start another search.
TEST(NoPlacement, NoticeHoldsBackEveryOtherRequestUntilClosed)
{
    GameRun run;
    int noticesWhileOpen = -1;
    run.boxes([&](const headless::MessageBoxRecord& box) {
        if (box.text != noPlacementText) {
            return IDOK;
        }
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.caption, noPlacementCaption);
        EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK));
        const Snapshot before = Snapshot::take();
        headless::advance(1000);
        headless::pressKey(VK_F4);
        headless::advance(1000);
        EXPECT_EQ(Snapshot::take(), before);
        EXPECT_TRUE(box.keysReceived.empty()) << "the box has no owner, so keys go to the game";
        noticesWhileOpen = boxesWithText(noPlacementText);
        return IDOK;
    });
    run.press(VK_INSERT, 20).press(VK_F3).wait(100).press(VK_F3).check([] {
        EXPECT_EQ(boxesWithText(gameOverText), 1) << "the notice's answer drops the piece and ends the game";
    });
    EXPECT_EQ(run.play(), 0);
    EXPECT_EQ(noticesWhileOpen, 1);
}

}  // namespace
