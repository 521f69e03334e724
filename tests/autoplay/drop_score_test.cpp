#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/drop_scorer.h"
#include "autoplay/evaluation.h"
#include "autoplay/layer.h"
#include "autoplay/outline.h"
#include "game/grid_layout.h"
#include "game/shape_table.h"
#include "harness/measured_wells.h"
#include "tests/support/picture_well.h"
#include "tests/support/random_well.h"

namespace {

constexpr int noScoreToBeat = std::numeric_limits<int>::min();

// The first layers the drops are scored on: the measured wells, then random
// ones of every height.
std::vector<std::vector<std::string>> firstLayers()
{
    std::vector<std::vector<std::string>> layers;
    for (const MeasuredWell& well : measuredWells()) {
        layers.push_back(well.bottomRows);
    }
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        layers.push_back(randomWell(random));
    }
    return layers;
}

// A drop scored from the first layer's profile must score as the same piece
// placed in a copy of the layer and evaluated, whether it stacks up, completes
// rows, takes out full rows its box holds or drops past a square that blocks its
// start; where the profile cannot tell, the drop is left to placing, which the
// search then does. Against a score to beat, the answer may be a bound instead,
// but only one no better than that score.
TEST(DropScoreTest, ScoresAsPlacingAndEvaluating)
{
    const Evaluation evaluation(wellRows, wellColumns);
    Layer first(wellRows, wellColumns);
    DropScorer drops(first, evaluation);
    Layer second(wellRows, wellColumns);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> margin(-60000, 60000);
    int scoredFromProfile = 0;
    int clearing = 0;
    int blockedAtStart = 0;
    int bounded = 0;
    const std::vector<std::vector<std::string>> layers = firstLayers();
    for (std::size_t round = 0; round < layers.size(); ++round) {
        const PictureWell picture(layers[round]);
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
                    SCOPED_TRACE(testing::Message() << "first layer " << round << ", type " << type
                                                    << ", orientation " << orientation << ", column " << col);
                    ++scoredFromProfile;
                    blockedAtStart += first.fits(mask, 0, col) ? 0 : 1;
                    second.copyFrom(first);
                    const int secondCleared = second.place(mask, second.landingRow(mask, 0, col), col);
                    clearing += secondCleared > 0 ? 1 : 0;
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
    EXPECT_GT(clearing, 1000) << "some drops should have taken rows out";
    EXPECT_GT(blockedAtStart, 100) << "some drops should have started blocked";
    EXPECT_GT(bounded, 1000) << "some drops should have been left at their bound";
}

}  // namespace
