// Advising takes no heap memory once the board is built: the layers and the
// scoring's working storage all come with the AutoPlayer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/dimensions.h"
#include "game/board.h"
#include "game/shape_table.h"
#include "tests/allocation/allocation_counter.h"
#include "tests/support/board_access.h"
#include "tests/support/board_window_test.h"
#include "tests/support/random_well.h"

namespace {

class AdviseAllocationTest : public BoardWindowTest {};

TEST_F(AdviseAllocationTest, AdvisingAllocatesNothing)
{
    Board& board = makeBoard();
    std::mt19937 random(11);
    std::int64_t allocations = 0;
    for (int well = 0; well < 60; ++well) {
        // Wells of every height up to the top, the piece somewhere above the stack.
        const int height = well % 16;
        BoardAccess::layWell(board, randomWell(random, height));
        const int type = well % shapeTypes;
        BoardAccess::placeCurrent(board, type, well % distinctOrientations(type),
                                  {std::max(0, wellRows - height - 4), well % 9});
        BoardAccess::setNextType(board, (well * 3) % shapeTypes);
        allocation_counter::start();
        for (int request = 0; request < 5; ++request) {
            board.advise();
        }
        allocations += allocation_counter::stop();
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
