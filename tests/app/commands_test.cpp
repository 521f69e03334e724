// The key commands and the tick, played through WinMain.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "game/board.h"
#include "game_run.h"

namespace {

// Reads the game timer afresh on each call, so a check sees the interval and the start count of
// that moment.
headless::TimerInfo tick()
{
    return headless::timer(headless::mainWindow(), gameTimer);
}

TEST(Tick, StepsThePieceOneRowEvery200Ms)
{
    GameRun run;
    // The first tick is due at 200 ms, so 199 ms leave the piece in row 0 and one more brings it
    // to row 1. Another 1000 ms hold five ticks: 1 + 5 = 6.
    run.wait(199)
        .check([] { EXPECT_EQ(board->getPieceRow(), 0); })
        .wait(1)
        .check([] { EXPECT_EQ(board->getPieceRow(), 1); })
        .wait(1000)
        .check([] { EXPECT_EQ(board->getPieceRow(), 6); });
    EXPECT_EQ(run.play(), 0);
}

TEST(Pause, StopsTheTickAndTheMoveKeysUntilPressedAgain)
{
    GameRun run;
    run.press(VK_PAUSE)
        .check([] {
            EXPECT_TRUE(paused);
            EXPECT_FALSE(tick().running);
        })
        .wait(1000)
        .press('S')
        .press('I')
        .check([] {
            EXPECT_EQ(board->getPieceRow(), 0);
            EXPECT_EQ(board->getPieceCol(), 4);
            EXPECT_EQ(board->getStackTop(), 20);
        })
        .press(VK_PAUSE)
        .check([] {
            EXPECT_FALSE(paused);
            EXPECT_TRUE(tick().running);
            EXPECT_EQ(tick().interval, 200u);
        })
        .wait(200)
        .press('S')
        .check([] {
            // One 200 ms tick after the resume gives row 1, and S now shifts the piece from column
            // 4 to 3.
            EXPECT_EQ(board->getPieceRow(), 1);
            EXPECT_EQ(board->getPieceCol(), 3);
        });
    EXPECT_EQ(run.play(), 0);
}

// A stack top of 19 after Insert and 20 after Delete shows the row going in and out during the
// pause. The box count of 2 is the help box from start-up plus the one F1 opens. F2 also lifts the
// pause, because a new game starts with its tick running.
TEST(Pause, CommandKeysStillActWhilePaused)
{
    GameRun run;
    run.press(VK_PAUSE)
        .press(VK_INSERT)
        .check([] { EXPECT_EQ(board->getStackTop(), 19); })
        .press(VK_DELETE)
        .check([] { EXPECT_EQ(board->getStackTop(), 20); })
        .press(VK_F1)
        .check([] { EXPECT_EQ(headless::messageBoxes().size(), 2u); })
        .press(VK_F2)
        .check([] {
            EXPECT_FALSE(paused);
            EXPECT_TRUE(tick().running);
            EXPECT_EQ(tick().interval, 200u);
        });
    EXPECT_EQ(run.play(), 0);
}

TEST(Pause, SpeedKeysAndAutoModeRestartTheTickWithoutResuming)
{
    GameRun run;
    run.press(VK_PAUSE)
        .press(VK_PRIOR)
        .check([] {
            // Page Up raises the interval from 100 to 110 and starts the timer, but leaves the
            // flag set. From here the tick runs while the move keys still see a pause, so the 110
            // ms wait below brings exactly one row.
            EXPECT_TRUE(paused);
            EXPECT_EQ(tick().interval, 110u);
        })
        .wait(110)
        .press('S')
        .check([] {
            EXPECT_EQ(board->getPieceRow(), 1) << "the game ticks on";
            EXPECT_EQ(board->getPieceCol(), 4) << "the move keys stay ignored";
        })
        .press(VK_PAUSE)
        .check([] {
            // The flag was still set, so this press clears it, and the manual pace of 200 replaces
            // the 110 that Page Up had put on the timer.
            EXPECT_FALSE(paused) << "the next Pause press counts as resuming";
            EXPECT_EQ(tick().interval, 200u);
        });
    EXPECT_EQ(run.play(), 0);
}

TEST(AutoInterval, PageUpSlowsTheAutoplayerTo500AndNoFurther)
{
    GameRun run;
    // Each press adds 10 to the starting 100: the first gives 110, and the 39 after it add 390,
    // which lands exactly on 500.
    run.press(VK_PRIOR)
        .check([] {
            EXPECT_EQ(autoInterval, 110);
            EXPECT_EQ(tick().interval, 110u) << "in manual mode too";
        })
        .press(VK_PRIOR, 39)
        .check([] { EXPECT_EQ(autoInterval, 500); });
    // Filled in by a check while play() runs. The lambdas may capture it by reference because
    // play() ends before the test returns.
    int startsAt500 = 0;
    run.check([&] { startsAt500 = tick().starts; })
        .press(VK_PRIOR)
        .check([&] {
            EXPECT_EQ(autoInterval, 500);
            EXPECT_EQ(tick().starts, startsAt500) << "a press at 500 leaves the timer alone";
        });
    EXPECT_EQ(run.play(), 0);
}

TEST(AutoInterval, PageDownSpeedsItUpToZeroAndKeepsRestartingTheTimer)
{
    GameRun run;
    std::vector<int> intervals;
    for (int press = 0; press < 12; ++press) {
        // The lambda runs only during play(), so each entry is the interval right after its own
        // press, not the value at the time the script is written.
        run.press(VK_NEXT).check([&] { intervals.push_back(autoInterval); });
    }
    // Unlike a press at the upper limit of 500, a press at 0 starts the timer again, so the count
    // must grow by one although the interval stays the same.
    int startsAtZero = 0;
    run.check([&] {
           startsAtZero = tick().starts;
           EXPECT_EQ(tick().interval, 0u);
       })
        .press(VK_NEXT)
        .check([&] { EXPECT_EQ(tick().starts, startsAtZero + 1); })
        .press(VK_PRIOR)
        .check([] { EXPECT_EQ(autoInterval, 10); });
    EXPECT_EQ(run.play(), 0);
    // Ten presses take the interval from 100 down to 0, and the last two stay there. The
    // comparison has to follow play(), since the list is empty until the script has run.
    EXPECT_EQ(intervals, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0, 0}));
}

TEST(AutoInterval, ManualPieceFallsAtTheNewPaceUntilTheNextResume)
{
    GameRun run;
    // Five presses take the interval from 100 to 50, and it drives the manual piece as well: 500
    // ms / 50 ms = 10 rows. The new game that F2 starts puts the manual pace of 200 back.
    run.press(VK_NEXT, 5)
        .wait(500)
        .check([] { EXPECT_EQ(board->getPieceRow(), 10); })
        .press(VK_F2)
        .check([] { EXPECT_EQ(tick().interval, 200u); });
    EXPECT_EQ(run.play(), 0);
}

TEST(AutoMode, F3SwitchesModeAndTheTickPace)
{
    GameRun run;
    run.press(VK_F3)
        .check([] {
            EXPECT_TRUE(autoMode);
            // Auto mode ticks at autoInterval, still at its starting 100 here, so the 3000 ms that
            // follow have room for thirty ticks.
            EXPECT_EQ(tick().interval, 100u);
        })
        .wait(3000)
        .check([] { EXPECT_LT(board->getStackTop(), 20) << "the autoplayer has dropped pieces"; })
        .press(VK_F3)
        .check([] {
            EXPECT_FALSE(autoMode);
            EXPECT_EQ(tick().interval, 200u);
        });
    EXPECT_EQ(run.play(), 0);
}

// One F4 press carries out the autoplayer's advice as one elementary move: a turn,
// a shift, or one row down (a lock where the piece cannot go lower).
TEST(AutoMode, F4MakesTheAdvisedMove)
{
    GameRun run;
    // The pause stops the timer, so between the two checks around a press nothing but F4 can move
    // the piece.
    run.press(VK_PAUSE);
    struct Before {
        Advice advice;
        int row, col, orientation;
        bool canStep;
    };
    // The check before a press writes this and the check after it reads it. Both lambdas hold the
    // same object, and the next press overwrites it.
    auto before = std::make_shared<Before>();
    int locks = 0;
    for (int press = 0; press < 40; ++press) {
        run.check([before] {
               // Asking changes nothing of the board, so the press gets the same answer.
               *before = {*board->advise(), board->getPieceRow(), board->getPieceCol(),
                          board->getCurrent().getOrientation(),
                          board->fits({board->getPieceRow() + 1, board->getPieceCol()})};
           })
            .press(VK_F4)
            .check([before, &locks] {
                const int row = board->getPieceRow();
                const int col = board->getPieceCol();
                // Adding 4 before the remainder keeps a wrap-round from going negative: from
                // orientation 3 to 0 it gives (0 - 3 + 4) % 4 = 1.
                const int turns = (board->getCurrent().getOrientation() - before->orientation + 4) % 4;
                switch (before->advice) {
                case Advice::Rotate:
                    EXPECT_EQ(std::make_tuple(row, col), std::make_tuple(before->row, before->col));
                    // Any change of orientation passes; how far or which way the piece turned is
                    // not checked.
                    EXPECT_NE(turns, 0);
                    break;
                case Advice::Left:
                case Advice::Right:
                    EXPECT_EQ(std::make_tuple(row, turns), std::make_tuple(before->row, 0));
                    EXPECT_EQ(col - before->col, before->advice == Advice::Left ? -1 : 1);
                    break;
                case Advice::Down:
                    // canStep was worked out before the press by trying the piece one row lower.
                    // It decides whether Down has to be a single step or a lock.
                    if (before->canStep) {
                        EXPECT_EQ(std::make_tuple(row, col, turns), std::make_tuple(before->row + 1, before->col, 0))
                            << "one row, not a drop";
                    } else {
                        ++locks;
                        EXPECT_EQ(row, 0) << "the piece locked and the next one came in";
                    }
                    break;
                }
            });
    }
    EXPECT_EQ(run.play(), 0);
    EXPECT_GT(locks, 0) << "forty moves bring at least one piece down";
}

TEST(Rows, InsertPushesARowInAndDeleteTakesItOut)
{
    GameRun run;
    run.press(VK_INSERT)
        .check([] {
            EXPECT_EQ(board->getStackTop(), 19);
            // The new row comes in at the bottom, row 19, with 11 squares filled and one hole.
            EXPECT_EQ(board->fillAt(19), 11);
        })
        .press(VK_DELETE)
        .check([] {
            EXPECT_EQ(board->getStackTop(), 20);
            EXPECT_EQ(board->fillAt(19), 0);
        })
        .press(VK_DELETE)
        .check([] { EXPECT_EQ(board->getStackTop(), 20) << "an empty well stays as it is"; });
    EXPECT_EQ(run.play(), 0);
}

TEST(NewGame, F2EmptiesTheWellAndKeepsModeAndInterval)
{
    GameRun run;
    // These presses change the mode, the interval and the well first, so that the checks can tell
    // what F2 resets from what it keeps.
    run.press(VK_F3)
        .press(VK_NEXT)
        .press('I', 3)
        .press(VK_INSERT)
        .press(VK_F2)
        .check([] {
            EXPECT_EQ(board->getStackTop(), 20);
            for (int row = 0; row < 20; ++row) {
                EXPECT_EQ(board->fillAt(row), 0);
            }
            EXPECT_EQ(board->getPieceRow(), 0);
            EXPECT_EQ(board->getPieceCol(), 4);
            EXPECT_TRUE(autoMode);
            EXPECT_EQ(autoInterval, 90);
            // The new game takes its pace from the mode: in auto mode that is the kept 90, where
            // manual mode would give 200.
            EXPECT_EQ(tick().interval, 90u);
        });
    EXPECT_EQ(run.play(), 0);
}

TEST(Help, F1DoesNotPauseTheGameAndKeysGoToTheBox)
{
    GameRun run;
    int rowAfterHelp = -1;
    run.boxes([&](const headless::MessageBoxRecord& box) {
        // The handler also answers the help box at start-up, when the window is not yet visible.
        // Only the box that F1 opens gets the key and the waiting time.
        if (headless::window(headless::mainWindow()).visible) {
            EXPECT_EQ(box.text, helpText);
            headless::pressKey('S');
            // The tick runs on behind the box: 1000 ms at 200 ms a tick take the piece from row 0
            // to row 5. The S went to the box, so the column stays at 4.
            headless::advance(1000);
            rowAfterHelp = board->getPieceRow();
            EXPECT_EQ(board->getPieceCol(), 4);
        }
        return IDOK;
    });
    run.press(VK_F1);
    EXPECT_EQ(run.play(), 0);
    EXPECT_EQ(rowAfterHelp, 5);
    ASSERT_EQ(headless::messageBoxes().size(), 2u);
    // Entry 0 is the box from start-up, so the one F1 opened is entry 1. The size is asserted
    // first because a missing second box would make this index invalid.
    EXPECT_EQ(headless::messageBoxes()[1].keysReceived, std::vector<UINT>{'S'});
}

TEST(Keys, UnknownKeysDoNothing)
{
    GameRun run;
    for (UINT key : {0x00u, 0x41u, 0x0Du, 0x74u, 0xFFu, 0xFFFFu}) {
        run.press(key);
    }
    run.check([] {
        EXPECT_EQ(board->getPieceRow(), 0);
        EXPECT_EQ(board->getPieceCol(), 4);
        EXPECT_FALSE(paused);
        EXPECT_FALSE(autoMode);
        // The one box is the help shown at start-up; a second would mean that one of these keys
        // had opened something.
        EXPECT_EQ(headless::messageBoxes().size(), 1u);
    });
    EXPECT_EQ(run.play(), 0);
}

}  // namespace
