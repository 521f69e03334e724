#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "autoplay/evaluation.h"
#include "game/shape_table.h"
#include "headless/control.h"
#include "tests/autoplay/reference_autoplayer.h"
#include "tests/autoplay/search_fixture.h"
#include "tests/autoplay/test_layer.h"

namespace {

constexpr int rows = 20;
constexpr int columns = 12;

// Wells as play leaves them: ragged columns with the odd hole, some rows one
// square short of full so that trials clear rows, a few full ones as rows pushed
// in without a hole leave them, now and then a floating square from a row taken
// out under an overhang, and a top that may stand a few rows above the highest
// square.
std::vector<std::string> randomWell(std::mt19937& random)
{
    std::uniform_int_distribution<int> percent(0, 99);
    const int tallest = std::uniform_int_distribution<int>(0, rows)(random);
    std::vector<std::string> well(rows, std::string(columns, '.'));
    for (int column = 0; column < columns; ++column) {
        const int height = std::uniform_int_distribution<int>(0, tallest)(random);
        for (int row = rows - height; row < rows; ++row) {
            well[row][column] = percent(random) < 88 ? 'X' : '.';
        }
    }
    for (std::string& line : well) {
        if (line.find('X') != std::string::npos && percent(random) < 25) {
            line = std::string(columns, 'X');
            if (percent(random) < 80) {
                line[std::uniform_int_distribution<int>(0, columns - 1)(random)] = '.';
            }
        }
    }
    if (percent(random) < 10) {
        well[std::uniform_int_distribution<int>(0, rows - 1)(random)]
            [std::uniform_int_distribution<int>(0, columns - 1)(random)] = 'X';
    }
    return well;
}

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
    const int deepest = std::min(rows - 1 - lastRow, std::max(0, top - 2));
    trial.current.row = std::uniform_int_distribution<int>(0, deepest)(random);
    trial.current.column = std::uniform_int_distribution<int>(-firstColumn, columns - 1 - lastColumn)(random);
    return trial;
}

reference::Well referenceWell(const TestLayer& layer)
{
    reference::Well well(layer.rows, layer.columns);
    for (int row = 0; row < gridHeightFor(layer.rows); ++row) {
        well.cells[row].assign(layer.rowTable[row], layer.rowTable[row] + gridWidthFor(layer.columns));
    }
    well.fills = layer.fills;
    well.top = layer.top;
    return well;
}

TEST(SearchReferenceTest, AnswersAsThePlainSearchOnRandomWells)
{
    headless::reset();
    std::mt19937 random(20240607);
    AutoPlayer player(rows, columns);
    int notices = 0;
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TestLayer layer(randomWell(random));
        layer.top = std::max(0, layer.top - std::uniform_int_distribution<int>(0, 3)(random));
        const Trial trial = randomTrial(random, layer.top);
        const reference::Answer expected =
            reference::search(referenceWell(layer), trial.currentType, trial.currentOrientation, trial.current,
                              trial.nextType);

        const AutoPlayer::Target target = searchLayer(player, layer, trial);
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

TEST(SearchReferenceTest, ScoresAsThePlainEvaluationOnRandomWells)
{
    std::mt19937 random(7);
    const Evaluation evaluation(rows, columns);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const TestLayer layer(randomWell(random));
        const int firstCleared = std::uniform_int_distribution<int>(0, 4)(random);
        const int secondCleared = std::uniform_int_distribution<int>(0, 4)(random);
        const int expected = reference::evaluate(referenceWell(layer), firstCleared, secondCleared);
        EXPECT_EQ(evaluation.evaluate(layerFrom(layer), firstCleared, secondCleared), expected);
    }
}

}  // namespace
