#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "autoplay/evaluation.h"
#include "game/shape_table.h"
#include "harness/measured_wells.h"
#include "headless/control.h"
#include "tests/autoplay/reference_autoplayer.h"
#include "tests/autoplay/search_fixture.h"
#include "tests/autoplay/test_layer.h"
#include "tests/support/picture_well.h"
#include "tests/support/random_well.h"

namespace {

// The falling piece somewhere in the well with all its squares in the
// playfield, mostly above the stack but at times overlapping it.
Trial randomTrial(std::mt19937& random, int top)
{
    Trial trial{};
    trial.currentType = std::uniform_int_distribution<int>(0, shapeTypes - 1)(random);
    trial.currentOrientation = std::uniform_int_distribution<int>(0, distinctOrientations(trial.currentType) - 1)(random);
    trial.nextType = std::uniform_int_distribution<int>(0, shapeTypes - 1)(random);
    const unsigned char* mask = shapeMask(trial.currentType, trial.currentOrientation);
    int firstColumn = 3;
    int lastColumn = 0;
    int lastRow = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (mask[i * 4 + j] != 0) {
                firstColumn = std::min(firstColumn, j);
                lastColumn = std::max(lastColumn, j);
                lastRow = std::max(lastRow, i);
            }
        }
    }
    const int deepest = std::min(wellRows - 1 - lastRow, std::max(0, top - 2));
    trial.current.row = std::uniform_int_distribution<int>(0, deepest)(random);
    trial.current.column = std::uniform_int_distribution<int>(-firstColumn, wellColumns - 1 - lastColumn)(random);
    return trial;
}

TEST(SearchReferenceTest, AnswersAsThePlainSearchOnRandomWells)
{
    headless::reset();
    std::mt19937 random(20240607);
    AutoPlayer player(wellRows, wellColumns);
    int notices = 0;
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // The top may stand a few rows above the highest square, as after a lock
        // whose box rows above its squares were counted.
        PictureWell well(randomWell(random));
        well.top = std::max(0, well.top - std::uniform_int_distribution<int>(0, 3)(random));
        const Trial trial = randomTrial(random, well.top);
        const reference::Answer expected = reference::search(reference::Well(well), trial.currentType,
                                                             trial.currentOrientation, trial.current, trial.nextType);

        const AutoPlayer::Target target = searchWell(player, well, trial);
        EXPECT_EQ(target, (AutoPlayer::Target{expected.column, expected.orientation}));
        EXPECT_EQ(player.getPairsTried(), expected.pairs);
        notices += expected.noPlacement ? 1 : 0;
        EXPECT_EQ(static_cast<int>(headless::messageBoxes().size()), notices);
        if (!expected.noPlacement) {
            EXPECT_LT(target.targetOrientation, distinctOrientations(trial.currentType));
        }
        // The base layer and the loaded positions outlive the search.
        EXPECT_EQ(player.search(), target);
        notices += expected.noPlacement ? 1 : 0;
    }
}

// The measured wells hold the kinds where the search leaves its common path
// most: stacks up to the top rows, rows one square short, full rows that every
// box reaches into, a falling piece with barely room to move. Every pair of
// shapes is tried on each, the falling piece at the spawn.
TEST(SearchReferenceTest, AnswersAsThePlainSearchOnTheMeasuredWells)
{
    headless::reset();
    AutoPlayer player(wellRows, wellColumns);
    int notices = 0;
    for (const MeasuredWell& measured : measuredWells()) {
        const PictureWell well(measured.bottomRows);
        for (int currentType = 0; currentType < shapeTypes; ++currentType) {
            for (int nextType = 0; nextType < shapeTypes; ++nextType) {
                SCOPED_TRACE(testing::Message() << measured.name << ", types " << currentType << " then " << nextType);
                const Trial trial{currentType, 0, spawn, nextType};
                const reference::Answer expected =
                    reference::search(reference::Well(well), currentType, 0, spawn, nextType);
                EXPECT_EQ(searchWell(player, well, trial), (AutoPlayer::Target{expected.column, expected.orientation}));
                EXPECT_EQ(player.getPairsTried(), expected.pairs);
                notices += expected.noPlacement ? 1 : 0;
                EXPECT_EQ(static_cast<int>(headless::messageBoxes().size()), notices);
            }
        }
    }
}

TEST(SearchReferenceTest, ScoresAsThePlainEvaluationOnRandomWells)
{
    std::mt19937 random(7);
    const Evaluation evaluation(wellRows, wellColumns);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const PictureWell well(randomWell(random));
        const int firstCleared = std::uniform_int_distribution<int>(0, 4)(random);
        const int secondCleared = std::uniform_int_distribution<int>(0, 4)(random);
        const int expected = reference::evaluate(reference::Well(well), firstCleared, secondCleared);
        EXPECT_EQ(evaluation.evaluate(layerFrom(well), firstCleared, secondCleared), expected);
    }
}

}  // namespace
