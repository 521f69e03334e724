// Advising takes no heap memory once the board is built: the workspace, the
// masks and the evaluation's working storage all come with the AutoPlayer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/shape_table.h"
#include "tests/allocation/allocation_counter.h"
#include "tests/support/board_access.h"
#include "tests/support/board_window_test.h"

namespace {

// Ragged wells of every height up to the top, with holes, rows one square short
// and a piece somewhere above the stack.
std::vector<std::string> randomWell(std::mt19937& random, int height)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> rows;
    for (int row = 0; row < height; ++row) {
        std::string line(12, '.');
        for (char& square : line) {
            square = percent(random) < 70 ? 'X' : '.';
        }
        if (percent(random) < 20) {
            line = std::string(12, 'X');
            line[std::uniform_int_distribution<int>(0, 11)(random)] = '.';
        }
        rows.push_back(line);
    }
    return rows;
}

class AdviseAllocationTest : public BoardWindowTest {};

TEST_F(AdviseAllocationTest, AdvisingAllocatesNothing)
{
    Board& board = makeBoard();
    std::mt19937 random(11);
    std::int64_t allocations = 0;
    for (int well = 0; well < 60; ++well) {
        const int height = well % 16;
        BoardAccess::layWell(board, randomWell(random, height));
        const int type = well % shapeTypes;
        BoardAccess::placeCurrent(board, type, well % distinctOrientations(type),
                                  {std::max(0, 20 - height - 4), well % 9});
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
