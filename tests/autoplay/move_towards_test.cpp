#include <gtest/gtest.h>

#include "autoplay/move_towards.h"

namespace {

struct MoveCase {
    int type;
    int orientation;
    int column;
    AutoPlayer::Target target;
    Advice advice;
};

// The turn test compares orientations by the masks they show: the square never
// turns, the bar and the zigzags turn when the parities differ, the others when
// the orientations do. Only then is the column compared.
const MoveCase moveCases[] = {
    {0, 0, 4, {4, 3}, Advice::Down},
    {0, 0, 4, {2, 1}, Advice::Left},
    {0, 0, 4, {7, 2}, Advice::Right},
    {1, 1, 4, {4, 1}, Advice::Down},
    {1, 1, 4, {4, 0}, Advice::Rotate},
    {2, 0, 4, {4, 2}, Advice::Down},
    {3, 1, 4, {9, 3}, Advice::Right},
    {3, 0, 4, {9, 1}, Advice::Rotate},
    {4, 0, 4, {4, 2}, Advice::Rotate},
    {5, 3, 4, {1, 3}, Advice::Left},
    {6, 1, 4, {-1, 3}, Advice::Rotate},
    {6, 2, 0, {-1, 2}, Advice::Left},
    {6, 2, -1, {0, 2}, Advice::Right},
    {6, 2, -1, {-1, 2}, Advice::Down},
};

TEST(MoveTowardsTest, TurnsFirstThenShiftsThenDrops)
{
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " in orientation " << c.orientation << " at column "
                                        << c.column << ", target {" << c.target.targetCol << ", "
                                        << c.target.targetOrientation << "}");
        EXPECT_EQ(moveTowards(c.target, c.type, c.orientation, c.column), c.advice);
    }
}

}  // namespace
