#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/evaluation.h"
#include "tests/autoplay/test_layer.h"

namespace {

struct ScoreCase {
    const char* name;
    std::vector<std::string> bottomRows;
    int firstCleared;
    int secondCleared;
    int score;
};

std::vector<std::string> repeated(const std::string& row, int count)
{
    return std::vector<std::string>(count, row);
}

const std::vector<ScoreCase> scoreCases{
    // Every step is 0 and the boundary weights sum to 420.
    {"empty well", {}, 0, 0, 420},
    {"empty well, three rows cleared first", {}, 3, 0, 420 + 20000},
    {"empty well, three rows cleared second", {}, 0, 3, 420 + 20000},
    {"empty well, four rows cleared", {}, 4, 0, 420 + 20000},
    {"empty well, two rows cleared twice", {}, 2, 2, 420},
    // Steps of 1 at boundaries 1 and 12; eleven columns share the deepest surface.
    {"one cell on the floor", {"X..........."}, 0, 0, 310 - 10 * 110},
    {"one cell over a hole", {"X...........", "............"}, 0, 0, 310 - 10 * 2 * (110 + 1500)},
    // Steps of 4 beside the one deepest column, whose neighbours stand at 16.
    {"one deep column", repeated("XXXX.XXXXXXX", 4), 0, 0, 15 * 11 * (16 + 17 + 18 + 19) + 390 - 10 * 8 * 30},
    {"one deep column, four rows cleared second", repeated("XXXX.XXXXXXX", 4), 0, 4,
     15 * 11 * (16 + 17 + 18 + 19) + 390 - 10 * 8 * 30 + 20000},
    {"two deep columns", repeated("XXXX..XXXXXX", 4), 0, 0, 400 - 10 * 8 * 20},
    // The walls stand as high as the tower, so the empty columns step down 10 from them.
    {"tower at the right wall", repeated("...........X", 10), 0, 0, 310 - 10 * 2 * 100 * 110},
    {"tower in the middle", repeated(".....X......", 10), 0, 0, 290 - 10 * 2 * 100 * 130},
    // Every surface is 0: no column is deeper, and the 228 cells below are holes.
    {"covered top row", [] {
         std::vector<std::string> rows{"XXXXXXXXXXXX"};
         rows.resize(wellRows, "............");
         return rows;
     }(),
     0, 0, 420 - 10 * 2 * 1500 * 228},
};

TEST(EvaluateTest, ScoresEachWell)
{
    const Evaluation evaluation(wellRows, wellColumns);
    for (const ScoreCase& scoreCase : scoreCases) {
        SCOPED_TRACE(scoreCase.name);
        const Layer layer = layerFrom(scoreCase.bottomRows);
        EXPECT_EQ(evaluation.evaluate(layer, scoreCase.firstCleared, scoreCase.secondCleared), scoreCase.score);
    }
}

}  // namespace
