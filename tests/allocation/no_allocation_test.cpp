// From the end of start-up on, playing takes no heap memory: no key, tick, lock,
// clear, added or removed row, new game or autoplayer move allocates.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>

#include "allocation_counter.h"
#include "app/main_window.h"
#include "game/board.h"
#include "tests/app/game_run.h"

namespace {

#ifdef QX_SANITIZE
constexpr int events = 20000;  // the sanitizers make every event several times slower
#else
constexpr int events = 100000;
#endif

// Every key the game knows but F1, whose help box is the platform's to draw.
constexpr UINT keys[] = {'S', 'F', 'O', 'I', 'U', 'Y', VK_PAUSE, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE, VK_F2,
                         VK_F3, VK_F4};

// The game's window procedure is called as the message loop calls it, with
// counting on only inside it, so that what the platform layer and the script
// allocate for themselves does not count; nor do the message boxes the game
// shows, which are the platform's.
TEST(Playing, AllocatesNothingAfterStartUp)
{
    GameRun run;
    std::int64_t allocations = -1;
    int rowsCleared = 0;
    run.check([&] {
        HWND window = headless::mainWindow();
        std::mt19937 choices(7);
        allocation_counter::start();
        for (int event = 0; event < events; ++event) {
            // New games now and then keep the well from filling up for good.
            if (board->getStackTop() < 6) {
                mainWindowProcedure(window, WM_KEYDOWN, VK_F2, 0);
            }
            if (choices() % 3 == 0) {
                mainWindowProcedure(window, WM_TIMER, gameTimer, 0);
            } else {
                mainWindowProcedure(window, WM_KEYDOWN, keys[choices() % std::size(keys)], 0);
            }
        }
        allocations = allocation_counter::stop();
        rowsCleared = board->getRowsCleared();
    });
    EXPECT_EQ(run.play(), 0);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(rowsCleared, 0) << "the script locked and cleared rows";
}

}  // namespace
