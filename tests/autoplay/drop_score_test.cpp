#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "app/dimensions.h"
#include "autoplay/drop_scorer.h"
#include "autoplay/evaluation.h"
#include "autoplay/layer.h"
#include "autoplay/outline.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"
#include "tests/autoplay/test_layer.h"
#include "tests/support/picture_well.h"
#include "tests/support/random_well.h"

namespace {

constexpr int noScoreToBeat = std::numeric_limits<int>::min();

// A drop scored from the first layer's profile must score as the same piece
// placed in a copy of the layer and evaluated; where the profile cannot tell, the
// drop is left to placing, which the search then does. Against a score to beat,
// the answer may be a bound instead, but only one no better than that score.
TEST(DropScoreTest, ScoresAsPlacingAndEvaluating)
{
    const Evaluation evaluation(wellRows, wellColumns);
    Layer first(wellRows, wellColumns);
    DropScorer drops(first, evaluation);
    Layer second(wellRows, wellColumns);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> margin(-60000, 60000);
    int scoredFromProfile = 0;
    int bounded = 0;
    for (int round = 0; round < 300; ++round) {
        const PictureWell picture(randomWell(random));
        const int firstCleared = std::uniform_int_distribution<int>(0, 4)(random);
        first.load(picture.grid(), picture.fills.data(), picture.top);
        drops.prepare();
        for (int type = 0; type < shapeTypes; ++type) {
            for (int orientation = 0; orientation < shapeOrientations; ++orientation) {
                const Mask mask = shapeMask(type, orientation);
                const Outline outline = outlineOf(mask);
                for (int col = -wallColumns; col <= wellColumns; ++col) {
                    int score = 0;
                    if (!drops.scoreDrop(outline, {0, col}, firstCleared, noScoreToBeat, score)) {
                        continue;
                    }
                    SCOPED_TRACE(testing::Message() << "round " << round << ", type " << type << ", orientation "
                                                    << orientation << ", column " << col);
                    ++scoredFromProfile;
                    second.copyFrom(first);
                    const int secondCleared = second.place(mask, second.landingRow(mask, 0, col), col);
                    EXPECT_EQ(secondCleared, 0);
                    const int placed = evaluation.evaluate(second, firstCleared, secondCleared);
                    EXPECT_EQ(score, placed);

                    // Just below the drop's score the bound must not cut it off.
                    for (const int toBeat : {placed - 1, placed + margin(random)}) {
                        ASSERT_TRUE(drops.scoreDrop(outline, {0, col}, firstCleared, toBeat, score));
                        if (score > toBeat || placed > toBeat) {
                            EXPECT_EQ(score, placed) << "to beat " << toBeat;
                        } else {
                            bounded += score != placed ? 1 : 0;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(scoredFromProfile, 10000);
    EXPECT_GT(bounded, 1000) << "some drops should have been left at their bound";
}

}  // namespace
