// The simulator: its command line, its repeatability and what it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "options.h"
#include "report.h"
#include "simulation.h"

namespace {

std::optional<Options> parse(std::vector<std::string> words, std::string& error)
{
    words.insert(words.begin(), "autoplay_sim");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(SimulatorOptions, ReadsEveryOption)
{
    std::string error;
    const std::optional<Options> options =
        parse({"--games", "3", "--seed", "0", "--max-pieces", "50", "--json", "--no-progress"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->games, 3);
    EXPECT_EQ(options->seed, 0u);
    EXPECT_EQ(options->maxPieces, 50);
    EXPECT_TRUE(options->json);
    EXPECT_FALSE(options->progress);
}

TEST(SimulatorOptions, RefusesBadInputSayingWhy)
{
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--games"}, "--games needs a value"},
        {{"--games", "0"}, "--games takes a whole number of at least 1, not '0'"},
        {{"--games", "12x"}, "--games takes a whole number of at least 1, not '12x'"},
        {{"--seed", "-1"}, "--seed takes a whole number, not '-1'"},
        {{"--max-pieces", "99999999999"}, "--max-pieces takes a whole number of at least 1, not '99999999999'"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.words, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error = "unset";
    EXPECT_FALSE(parse({"--help"}, error));
    EXPECT_EQ(error, "") << "help is not an error";
}

std::vector<std::pair<int, int>> piecesAndRows(const RunResult& run)
{
    std::vector<std::pair<int, int>> games;
    for (const GameResult& game : run.games) {
        games.emplace_back(game.pieces, game.rowsCleared);
    }
    return games;
}

TEST(Simulator, SameSeedPlaysTheSameGames)
{
    Options options;
    options.games = 2;
    options.maxPieces = 150;
    options.seed = 5;
    int reported = 0;
    const RunResult first = simulate(options, [&](int done) { reported = done; });
    EXPECT_EQ(reported, 2);
    const RunResult again = simulate(options, [](int) {});
    options.seed = 6;
    const RunResult other = simulate(options, [](int) {});

    EXPECT_EQ(piecesAndRows(first), piecesAndRows(again));
    EXPECT_NE(piecesAndRows(first), piecesAndRows(other));
    for (const GameResult& game : first.games) {
        EXPECT_TRUE(game.capped) << "150 pieces is well within what the autoplayer survives";
        EXPECT_EQ(game.pieces, 150);
        EXPECT_GT(game.rowsCleared, 0);
    }
    EXPECT_GE(first.adviseLatency.count(), 300);
}

TEST(SimulatorReport, SummarizesGamesWithAConfidenceInterval)
{
    RunResult run;
    run.games = {{10, 2, false, false}, {20, 4, true, false}, {30, 6, false, true}};
    run.seconds = 2;
    const Summary summary = summarize(run);
    EXPECT_EQ(summary.pieces, 60);
    EXPECT_DOUBLE_EQ(summary.rowsPerGameMean, 4);
    // Sample standard deviation 2, so the half width is 1.96 * 2 / sqrt(3).
    EXPECT_NEAR(summary.rowsPerGameHalfWidth, 1.959964 * 2 / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(summary.cappedGames, 1);
    EXPECT_EQ(summary.stalledGames, 1);
    EXPECT_DOUBLE_EQ(summary.piecesPerSecond, 30);

    Options options;
    const std::string json = formatJson(options, summary);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
    EXPECT_NE(json.find("\"rows_per_game\": {\"mean\": 4.000"), std::string::npos) << json;
}

}  // namespace
