// The simulator's parts: its command line, the game it plays through the real
// program, what it reports, its statistics, its progress bar and the movie it writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dimensions.h"
#include "headless/control.h"
#include "tests/tools/gif_frames.h"
#include "tools/autoplay_sim/options.h"
#include "tools/autoplay_sim/replay/gif_movie.h"
#include "tools/autoplay_sim/report/comparison.h"
#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/report/survival.h"
#include "tools/autoplay_sim/report/two_sample_tests.h"
#include "tools/autoplay_sim/run/advise_timing.h"
#include "tools/autoplay_sim/run/auto_mode_game.h"
#include "tools/autoplay_sim/run/game_work.h"
#include "tools/autoplay_sim/run/progress_bar.h"

namespace {

// The pointers lead into the strings of words, so the vector must outlive the result and must not
// be changed while it is in use. No null pointer closes the list; the parsers are given the count.
std::vector<char*> argvOf(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return argv;
}

// Parses a command line given without the program's name. An empty result means that no run is to
// be made, and error then holds the reason, or nothing if there is no error, as for --help.
std::optional<Options> parse(std::vector<std::string> words, std::string& error)
{
    // Must come before argvOf(): inserting moves the strings, and pointers taken earlier would no
    // longer be valid. The words are a copy, so the caller's list stays as it was.
    words.insert(words.begin(), "autoplay_sim");
    std::vector<char*> argv = argvOf(words);
    NoRun instead;
    std::optional<Options> options = parseOptions(static_cast<int>(argv.size()), argv.data(), instead);
    error = instead.error;
    return options;
}

TEST(SimulatorOptions, ReadsEveryOption)
{
    std::string error;
    const std::optional<Options> options =
        parse({"--games", "4294967296", "--seed", "4294967295", "--max-pieces", "50", "--game", "3", "--jobs", "3",
               "--movie", "game.gif", "--movie-pieces", "7", "--json", "--no-progress"},
              error);
    ASSERT_TRUE(options) << error;
    // 4294967296 is 2 to the power of 32, the largest number of games accepted and one more than
    // 32 bits can hold; the largest seed is one less.
    EXPECT_EQ(options->games, 4294967296);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->maxPieces, 50);
    // --game narrows the run without changing games: it starts at game 3 and is one game long,
    // though --games still says 4294967296.
    EXPECT_EQ(options->firstGame(), 3);
    EXPECT_EQ(options->gameCount(), 1);
    EXPECT_EQ(options->jobs, 3);
    EXPECT_EQ(options->movie, "game.gif");
    EXPECT_EQ(options->moviePieces, 7);
    EXPECT_TRUE(options->json);
    EXPECT_FALSE(options->progress);

    ASSERT_TRUE(parse({}, error));
    EXPECT_GE(parse({}, error)->jobs, 1) << "one worker per core";
}

// Several cases lie just past a limit: 4294967297 games, 1025 jobs, shard 4/4, and game 3 of 3,
// where the numbers run from 0 to 2.
TEST(SimulatorOptions, RefusesBadInputSayingWhy)
{
    // An option given twice is refused even when both values agree, as with --seed 1. After -- a
    // word is no longer an option, and a run takes no other words, so --games is then unknown.
    const struct {
        std::vector<std::string> words;
        std::string error;
    } cases[] = {
        {{"--games"}, "--games needs a value"},
        {{"--games", "0"}, "--games takes a whole number from 1 to 4294967296, not '0'"},
        {{"--games", "12x"}, "--games takes a whole number from 1 to 4294967296, not '12x'"},
        {{"--games", "4294967297"}, "--games takes a whole number from 1 to 4294967296, not '4294967297'"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        {{"--max-pieces", "99999999999"}, "--max-pieces takes a whole number from 1 to 1000000000, not '99999999999'"},
        {{"--jobs", "1025"}, "--jobs takes a whole number from 1 to 1024, not '1025'"},
        {{"--games", "3", "--game", "3"}, "--game 3 is not among the 3 games of --games (they are numbered from 0)"},
        {{"--movie", ""}, "--movie needs a file name"},
        {{"--movie-pieces", "10"}, "--movie-pieces needs --movie"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--shard"}, "--shard needs a value"},
        {{"--shard", "4/4"}, "--shard takes K/N, whole numbers with 0 <= K < N, not '4/4'"},
        {{"--shard", "-1/4"}, "--shard takes K/N, whole numbers with 0 <= K < N, not '-1/4'"},
        {{"--shard", "1"}, "--shard takes K/N, whole numbers with 0 <= K < N, not '1'"},
        {{"--shard", "1/4x"}, "--shard takes K/N, whole numbers with 0 <= K < N, not '1/4x'"},
        {{"--shard", "0/4", "--game", "1"},
         "--shard and --game cannot go together: --game plays one game of the whole run"},
        {{"--shard", "0/4", "--movie", "a.gif"},
         "--shard and --movie cannot go together: film the game alone with --game"},
        {{"--shard", "0/4", "--shard", "1/4"}, "--shard is given twice: give it once"},
        {{"--seed", "1", "--games", "5", "--seed", "1"}, "--seed is given twice: give it once"},
        {{"--per-game", ""}, "--per-game needs a file name"},
        {{"--resume", "run.json", "--game", "2"},
         "--resume and --game cannot go together: --game plays its one game anew"},
        {{"--", "--games"}, "unknown option '--games'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.words, error));
        EXPECT_EQ(error, c.error);
    }
    // Starts with a text so that the empty error checked below must have come from parse().
    std::string error = "unset";
    EXPECT_FALSE(parse({"--help"}, error));
    EXPECT_EQ(error, "") << "help is not an error";
}

// Unlike parseOptions(), which gets the program's name first, parseMergeOptions() reads its
// options from the first word on: --json at the front has to be taken as an option.
TEST(SimulatorOptions, MergeTakesFilesAfterDoubleDashAndStandardInputAsDash)
{
    std::vector<std::string> words{"--json", "--verify", "3", "--", "-", "--odd-name.json", "--json"};
    std::vector<char*> argv = argvOf(words);
    NoRun instead;
    const std::optional<MergeOptions> options = parseMergeOptions(static_cast<int>(argv.size()), argv.data(), instead);
    ASSERT_TRUE(options) << instead.error;
    // The word --json stands on both sides of the double dash: before it an option, after it the
    // name of a file.
    EXPECT_EQ(options->files, (std::vector<std::string>{"-", "--odd-name.json", "--json"}));
    EXPECT_TRUE(options->json);
    EXPECT_EQ(options->verify, 3);

    // Kept in a variable of its own because argv points into it. The same NoRun is used again, so
    // its error must come from this second call.
    std::vector<std::string> seedAlone{"--verify-seed", "7", "a.json"};
    argv = argvOf(seedAlone);
    EXPECT_FALSE(parseMergeOptions(static_cast<int>(argv.size()), argv.data(), instead));
    EXPECT_EQ(instead.error, "--verify-seed needs --verify");
}

TEST(SimulatorOptions, AShardPlaysEveryNthGameOfTheRunAsJson)
{
    // Shard 2 of 4 takes games 2 and 6, the next, 10, being past the last of 10 games. Shard 3 of
    // 4 of a run of 3 games has none, which is valid and not an error.
    const struct {
        std::vector<std::string> words;
        std::vector<std::int64_t> games;
    } cases[] = {
        {{"--games", "10", "--shard", "2/4"}, {2, 6}},
        {{"--games", "10", "--shard", "0/1"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{"--games", "3", "--shard", "3/4"}, {}},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<Options> options = parse(c.words, error);
        ASSERT_TRUE(options) << error;
        // No case gives --json: asking for a shard is enough to turn it on.
        EXPECT_TRUE(options->json);
        std::vector<std::int64_t> games;
        // gameNumber() turns a position within the shard into the game's number in the whole run:
        // for 2/4, position 0 is game 2 and position 1 is game 6.
        for (std::int64_t i = 0; i < options->gameCount(); ++i) {
            games.push_back(options->gameNumber(i));
        }
        // The fourth word, such as 2/4, names the case in a failure.
        EXPECT_EQ(games, c.games) << c.words[3];
    }
}

TEST(AutoModeGame, SameSeedPlaysTheSameGameThroughTheProgram)
{
    // The timings are shared by every game played in this process, so they are emptied first and
    // then count the first game alone.
    adviseLatency().clear();
    const GameResult first = playAutoModeGame(5, 150);
    // Must be read before the next game, which would add its own advices.
    const std::int64_t advices = adviseLatency().count();
    const GameResult again = playAutoModeGame(5, 150);
    const GameResult other = playAutoModeGame(6, 150);

    // Both games run in one process, so this also shows that nothing of the first game leaks into
    // the second. The game with seed 6 shows that the seed matters at all.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first.end, GameEnd::capped) << "150 pieces is well within what the autoplayer survives";
    EXPECT_EQ(first.pieces, 150);
    EXPECT_GT(first.rowsCleared, 0);
    EXPECT_GE(advices, 150) << "every advice the shell asks for is timed";
}

TEST(AutoModeGame, GameOverEndsTheGameWithThePieceThatEndedIt)
{
    // Game 0 of seed 1 is lost within its first 200 pieces.
    const GameResult lost = playAutoModeGame(2571226413u, 200);
    EXPECT_EQ(lost.end, GameEnd::gameOver);
    // Fewer pieces than the cap of 200 means that the game ended by itself and was not cut off.
    EXPECT_LT(lost.pieces, 200);
    EXPECT_GT(lost.pieces, 0);
}

// A game that was played to an end: its own seed is 0, as the tests using it do not look at it,
// and the text for a lost game is empty.
GameOutcome finished(std::int64_t game, GameResult result)
{
    return GameOutcome{game, 0, result, ""};
}

// The results read pieces, rows, notices, end. Three games give 10 + 20 + 30 = 60 pieces and 2 + 4
// + 6 = 12 rows, a mean of 4; the fourth was lost and adds to nothing but the lost games.
TEST(SimulatorReport, SummarizesTheGamesWithAConfidenceInterval)
{
    Summary summary;
    summary.add(finished(0, {10, 2, 0, GameEnd::gameOver}));
    summary.add(finished(1, {20, 4, 1, GameEnd::capped}));
    summary.add(finished(2, {30, 6, 0, GameEnd::stalled}));
    // A lost game has no result, only the reason for its loss.
    summary.add(GameOutcome{3, 99, std::nullopt, "worker 1 (pid 7) was killed by signal 9 (Killed)"});
    // The time is set by hand and not measured, so the speed is exact: 60 pieces in 2 seconds are
    // 30 a second.
    summary.seconds = 2;
    EXPECT_EQ(summary.games, 3);
    EXPECT_EQ(summary.lostGames, 1);
    EXPECT_EQ(summary.pieces, 60);
    EXPECT_EQ(summary.notices, 1);
    EXPECT_DOUBLE_EQ(summary.rowsPerGameMean(), 4);
    // Sample standard deviation 2, so the half width is t(2) = 4.302653 times 2 / sqrt(3).
    ASSERT_TRUE(summary.rowsPerGameHalfWidth());
    EXPECT_NEAR(*summary.rowsPerGameHalfWidth(), 4.302652729749464 * 2 / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(summary.cappedGames, 1);
    EXPECT_EQ(summary.stalledGames, 1);
    EXPECT_DOUBLE_EQ(summary.piecesPerSecond(), 30);

    Options options;
    // Four games asked for, three played and one lost, leave 0 not played in the line checked
    // below.
    options.games = 4;
    const std::string text = formatText(options, summary);
    // The half width is 4.968, shown as 5.0 in the text. The JSON gives the ends themselves, 4 -
    // 4.968 = -0.968 and 8.968: the lower one is not held at zero although rows cannot be
    // negative.
    EXPECT_NE(text.find("rows per game     4.0 +/- 5.0 (95% confidence, t)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("INCOMPLETE: 1 game lost, 0 not played"), std::string::npos) << text;
    const std::string json = jsonClose(options, summary);
    EXPECT_NE(json.find("\"rows_per_game\": {\"mean\": 4.000, \"ci95_low\": -0.968, \"ci95_high\": 8.968}"),
              std::string::npos)
        << json;
    // The separator is written in front of the game, which lets games be added one at a time.
    // Quotes in the reason are escaped to keep the JSON valid.
    EXPECT_EQ(jsonGame(GameOutcome{3, 99, std::nullopt, "killed \"here\""}, false),
              ",\n{\"game\": 3, \"seed\": 99, \"lost\": \"killed \\\"here\\\"\"}");
}

// One game has no spread to measure: the sample deviation would divide by n - 1 = 0. The mean is
// still given, the text says why there is no interval, and the JSON keeps both keys with null.
TEST(SimulatorReport, OneGameHasNoInterval)
{
    Summary summary;
    summary.add(finished(0, {10, 3, 0, GameEnd::capped}));
    Options options;
    options.games = 1;
    const std::string text = formatText(options, summary);
    EXPECT_NE(text.find("rows per game     3.0, 95% confidence interval not available (1 game)\n"),
              std::string::npos)
        << text;
    const std::string json = jsonClose(options, summary);
    EXPECT_NE(json.find("\"rows_per_game\": {\"mean\": 3.000, \"ci95_low\": null, \"ci95_high\": null}"),
              std::string::npos)
        << json;
}

// Rows are a third of the pieces, rounded down, so 10 pieces give 3 rows. That makes rows follow
// from pieces in the survival and comparison tests.
GameOutcome played(std::int64_t game, std::int64_t pieces, GameEnd end)
{
    return GameOutcome{game, 0, GameResult{pieces, pieces / 3, 0, end}, "", 0, 0};
}

// Six games under a cap of 10: ends at 3, 5 and 7 pieces, one game interrupted
// at 5 and two capped, all three censored. By hand: at 3 pieces 1 of 6 ends, at 5
// 1 of 5 (the interrupted game is still at risk there), at 7 1 of 3; Greenwood's
// sums are 1/30, 1/30 + 1/20 = 1/12 and 1/12 + 1/6 = 1/4.
TEST(SimulatorSurvival, KaplanMeierCountsCappedAndInterruptedGamesAsCensored)
{
    Summary summary;
    for (const GameOutcome& game : {played(0, 3, GameEnd::gameOver), played(1, 5, GameEnd::interrupted),
                                    played(2, 5, GameEnd::gameOver), played(3, 7, GameEnd::stalled),
                                    played(4, 10, GameEnd::capped), played(5, 10, GameEnd::capped)}) {
        summary.add(game);
    }
    // There is one step for each number of pieces at which a game ended. The capped games at 10
    // make none, and the interrupted game at 5 only counts among those at risk there.
    const std::vector<SurvivalStep> steps = kaplanMeier(summary.survival);
    ASSERT_EQ(steps.size(), 3u);
    // Survival is multiplied down step by step: 5/6, then 5/6 x 4/5 = 2/3, then 2/3 x 2/3 = 4/9.
    // The band is survival +/- z95 x survival x the root of Greenwood's sum; in the first two rows
    // its upper edge would pass 1 and is held there.
    const struct {
        std::int64_t pieces, atRisk;
        double survival, low, high;
    } expected[] = {
        {3, 6, 5.0 / 6, 5.0 / 6 - z95 * 5.0 / 6 * std::sqrt(1.0 / 30), 1},
        {5, 5, 2.0 / 3, 2.0 / 3 - z95 * 2.0 / 3 * std::sqrt(1.0 / 12), 1},
        {7, 3, 4.0 / 9, 4.0 / 9 - z95 * 4.0 / 9 * 0.5, 4.0 / 9 + z95 * 4.0 / 9 * 0.5},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(steps[i].pieces, expected[i].pieces);
        EXPECT_EQ(steps[i].atRisk, expected[i].atRisk);
        EXPECT_EQ(steps[i].ended, 1);
        EXPECT_NEAR(steps[i].survival, expected[i].survival, 1e-12) << i;
        EXPECT_NEAR(steps[i].low, expected[i].low, 1e-12) << i;
        EXPECT_NEAR(steps[i].high, expected[i].high, 1e-12) << i;
    }
    EXPECT_NEAR(steps[2].low, 0.008897, 1e-6) << "the band by hand: 4/9 - 1.959964 x 4/9 x 1/2";
    // Between steps the curve is flat: after 6 pieces the step at 5 still holds, and before the
    // first step, at 3, every game survives.
    EXPECT_NEAR(survivalAfter(steps, 6).survival, 2.0 / 3, 1e-12);
    EXPECT_EQ(survivalAfter(steps, 2).survival, 1);

    const MedianPieces median = medianPieces(steps);
    // Survival is 2/3 at 5 pieces and 4/9 at 7, so 7 is where it first falls to one half or below.
    // The lower edge is 0.535 at 3 and 0.289 at 5, which gives 5.
    EXPECT_EQ(median.estimate, 7);
    EXPECT_EQ(median.low, 5) << "where the band's lower edge falls to one half";
    EXPECT_EQ(median.high, std::nullopt) << "the upper edge stays at 0.88";

    Options options;
    options.games = 6;
    // The cap is needed for the text: a median without an upper bound is written as more than the
    // cap, here more than 10.
    options.maxPieces = 10;
    const std::string text = formatText(options, summary);
    EXPECT_NE(text.find("median pieces     7 (95% confidence 5 to more than 10)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("3 games capped or interrupted, censored\n  after 10 pieces         44.4%  (0.9% to 88.0%)\n"),
              std::string::npos)
        << text;
}

// Three games against three longer ones: worked out by hand.
TEST(SimulatorComparison, TellsTwoRunsApartByHand)
{
    PiecesTable shorter;
    PiecesTable longer;
    ExactMoments fewer;
    ExactMoments more;
    // The runs are 1, 2, 3 and 4, 5, 6 pieces. Each goes both into a table of pieces, for the
    // tests on ranks and survival, and into moments, for the means.
    for (const std::int64_t pieces : {1, 2, 3}) {
        shorter.addEnded(pieces);
        longer.addEnded(pieces + 3);
        fewer.add(pieces);
        more.add(pieces + 3);
    }
    // Means 2 and 5, each variance 1: 3 +/- t(4) x sqrt(1/3 + 1/3), Welch's
    // degrees (2/3)^2 / (2 (1/3)^2 / 2) = 4.
    const std::optional<DifferenceOfMeans> difference = differenceOfMeans(fewer, more);
    ASSERT_TRUE(difference);
    EXPECT_DOUBLE_EQ(difference->difference, 3);
    EXPECT_NEAR(difference->degreesOfFreedom, 4, 1e-12);
    EXPECT_NEAR(difference->low, 0.733042064, 1e-8);
    EXPECT_NEAR(difference->high, 5.266957936, 1e-8);
    // Every short game ranks below every long one: U = 0, z = -4.5 / sqrt(3 x 3 x 7 / 12).
    const std::optional<MannWhitney> ranks = mannWhitney(shorter, longer);
    ASSERT_TRUE(ranks);
    // U counts for the first run, which wins none of the 9 pairs. Its mean would be 4.5, and z is
    // taken without a correction for continuity.
    EXPECT_DOUBLE_EQ(ranks->u, 0);
    EXPECT_NEAR(ranks->z, -1.963961, 1e-6);
    EXPECT_NEAR(ranks->p, 0.049535, 1e-6);
    // The short run's three ends against 0.5 + 0.4 + 0.25 expected, variance 0.25 + 0.24 + 0.1875.
    const std::optional<LogRank> survival = logRank(shorter, longer);
    ASSERT_TRUE(survival);
    EXPECT_NEAR(survival->chiSquare, 1.85 * 1.85 / 0.6775, 1e-9);
    EXPECT_NEAR(survival->p, 0.024602, 1e-6);
    // Without an end the variance is zero and the statistic would be 0/0, so there is no result.
    EXPECT_FALSE(logRank(PiecesTable{}, PiecesTable{})) << "no game ended";
}

// Welch's interval of two runs' rows, and each run's own interval of t, for 2,
// 6 and 100 games a run: R's t.test(b, a) and t.test(a) give these.
TEST(SimulatorComparison, IntervalsAreOfStudentsTAsRsTTestGivesThem)
{
    std::vector<std::int64_t> hundredA;
    std::vector<std::int64_t> hundredB;
    // The remainders give scattered but fixed numbers, from 0 to 100 and from 20 to 108, so R's
    // results for them can be written down below.
    for (std::int64_t i = 0; i < 100; ++i) {
        hundredA.push_back(i * 37 % 101);
        hundredB.push_back(i * 53 % 89 + 20);
    }
    // The first case can be checked by hand: means 6 and 20 differ by 14, the middle of the
    // interval. Variance over games is 18/2 = 9 and 200/2 = 100, so the degrees are 109 x 109 /
    // (81 + 10000) = 1.1786.
    const struct {
        std::vector<std::int64_t> a, b;
        double low, high, degrees;  // of b - a
        double lowOfA, highOfA;
    } cases[] = {
        {{3, 9}, {10, 30}, -79.436013448, 107.436013448, 1.178553715, -32.118614209, 44.118614209},
        {{120, 85, 310, 42, 990, 64},
         {15, 400, 77, 260, 33, 58},
         -515.089655621,
         259.089655621,
         6.729455651,
         -115.980765926,
         652.980765926},
        {hundredA, hundredB, 6.665702742, 22.174297258, 195.221671324, 44.023662288, 55.696337712},
    };
    for (const auto& c : cases) {
        ExactMoments a;
        ExactMoments b;
        Summary ofA;
        // One index serves both lists, so a and b must be of the same length in every case.
        for (std::size_t i = 0; i < c.a.size(); ++i) {
            a.add(c.a[i]);
            b.add(c.b[i]);
            // The value under test goes in as rows. The 100 pieces are a filler that the interval
            // of rows does not use.
            ofA.add(finished(static_cast<std::int64_t>(i), {100, c.a[i], 0, GameEnd::gameOver}));
        }
        const std::optional<DifferenceOfMeans> difference = differenceOfMeans(a, b);
        ASSERT_TRUE(difference) << c.a.size() << " games";
        EXPECT_NEAR(difference->low, c.low, 1e-7) << c.a.size() << " games";
        EXPECT_NEAR(difference->high, c.high, 1e-7) << c.a.size() << " games";
        EXPECT_NEAR(difference->degreesOfFreedom, c.degrees, 1e-7) << c.a.size() << " games";
        // The half width may be read without a check because every case has at least two games.
        EXPECT_NEAR(ofA.rowsPerGameMean() - *ofA.rowsPerGameHalfWidth(), c.lowOfA, 1e-7) << c.a.size() << " games";
        EXPECT_NEAR(ofA.rowsPerGameMean() + *ofA.rowsPerGameHalfWidth(), c.highOfA, 1e-7) << c.a.size() << " games";
    }
}

// Builds a run from pairs of pieces and end, numbering the games from 0 in the order given; their
// rows come from played().
Summary summaryOf(const std::vector<std::pair<std::int64_t, GameEnd>>& games)
{
    Summary summary;
    std::int64_t number = 0;
    for (const auto& [pieces, end] : games) {
        summary.add(played(number++, pieces, end));
    }
    return summary;
}

// A run at a cap of 10 against one at 6: seen to 6, A's four games that went
// further are censored there, and its rows, which they cleared past 6, are not
// compared. The pieces held at 6, 2 4 6 6 6 6 and 3 5 6 6, both average 5, and
// so do their restricted means: R's survfit(..., rmean = 6) gives 5 and 5, with
// standard errors 0.623610 and 0.612372; survdiff a chi-square of 0.128229.
TEST(SimulatorComparison, RunsOfTwoCapsAreComparedAtTheSmaller)
{
    const Summary a = summaryOf({{2, GameEnd::gameOver}, {4, GameEnd::gameOver}, {7, GameEnd::gameOver},
                                 {9, GameEnd::stalled}, {10, GameEnd::capped}, {10, GameEnd::capped}});
    const Summary b =
        summaryOf({{3, GameEnd::gameOver}, {5, GameEnd::gameOver}, {6, GameEnd::capped}, {6, GameEnd::capped}});
    // Each run is followed by its own cap, and the smaller of the two becomes the common one.
    const Comparison comparison = compareSummaries(a, 10, b, 6);
    EXPECT_EQ(comparison.commonCap, 6);
    // A's games of 7, 9, 10 and 10 pieces are the four past 6. Two of them had ended, but only
    // after the common cap, so here they count as still going.
    EXPECT_EQ(censoringLine(comparison),
              "A: 4 that went on past 6, censored there; B: 2 games capped at 6: none of them had ended");
    // A game's pieces can be cut back to 6, but its rows are known only for the whole game, so the
    // rows are not compared and the reason is given in their place.
    EXPECT_EQ(comparison.rowsWithheld, "A's 4 games that went on past the common cap cleared rows after it");
    EXPECT_FALSE(comparison.rows);
    ASSERT_TRUE(comparison.pieces);
    // Cut at 6 the pieces add up to 30 over 6 games and 20 over 4, so both means are 5.
    EXPECT_DOUBLE_EQ(comparison.pieces->difference, 0);
    // Mann-Whitney needs each game's pieces up to the common cap. Here every game either ended by
    // then or reached it, so the ranks are complete, with ties at 6.
    ASSERT_TRUE(comparison.mannWhitney) << "no game is censored below the common cap";
    EXPECT_NEAR(comparison.a.restricted.mean, 5, 1e-12);
    EXPECT_NEAR(std::sqrt(comparison.a.restricted.variance), 0.623609564462, 1e-10);
    EXPECT_NEAR(comparison.b.restricted.mean, 5, 1e-12);
    EXPECT_NEAR(std::sqrt(comparison.b.restricted.variance), 0.612372435696, 1e-10);
    ASSERT_TRUE(comparison.restricted);
    // The restricted means are equal, so there is nothing to tell the runs apart.
    EXPECT_NEAR(comparison.restricted->p, 1, 1e-12);
    ASSERT_TRUE(comparison.logRank);
    // Equal means do not make equal curves: A expects 0.6 + 0.556 + 0.625 + 0.571 = 2.352 ends and
    // has 2, so the log-rank test still gives a little more than zero.
    EXPECT_NEAR(comparison.logRank->chiSquare, 0.1282286811, 1e-9);
}

// B was interrupted with two games cut short, at 5 and 6 pieces: neither mean
// nor Mann-Whitney is given, and the restricted means to the cap, 5.75 and 7.8
// with standard errors 1.515544 and 1.213260, are R's survfit(..., rmean = 10);
// the difference 2.05, -1.754994 to 5.854994, p 0.290986, and the log-rank's
// 0.704200 are R's too.
TEST(SimulatorComparison, AnInterruptedRunIsToldApartOnlyByTestsThatAllowForCensoring)
{
    const Summary a = summaryOf(
        {{2, GameEnd::gameOver}, {4, GameEnd::gameOver}, {7, GameEnd::gameOver}, {10, GameEnd::capped}});
    const Summary b = summaryOf({{3, GameEnd::gameOver},
                                 {5, GameEnd::interrupted},
                                 {6, GameEnd::interrupted},
                                 {8, GameEnd::gameOver},
                                 {10, GameEnd::capped}});
    // The caps are equal, so everything that differs from the test above comes from the
    // interruption.
    const Comparison comparison = compareSummaries(a, 10, b, 10);
    EXPECT_EQ(censoringLine(comparison), "A: 1 game capped at 10; B: 1 game capped at 10 and 2 cut short by its "
                                         "interruption, censored where they stopped: none of them had ended");
    // A game cut short at 5 pieces does not tell how far it would have gone. A mean or a rank
    // would take the 5 as its end and make B look worse, so all three are withheld.
    EXPECT_FALSE(comparison.rows);
    EXPECT_FALSE(comparison.pieces);
    EXPECT_FALSE(comparison.mannWhitney);
    // Only the part of the reason that names the run and its number of games is checked, so the
    // rest of the sentence may change.
    EXPECT_NE(comparison.piecesWithheld.find("B's 2 games cut short by an interruption"), std::string::npos)
        << comparison.piecesWithheld;
    EXPECT_NE(comparison.rowsWithheld.find("B's 2 games cut short by an interruption"), std::string::npos)
        << comparison.rowsWithheld;
    // The area under the survival curve up to 10: for A 2 + 0.75 x 2 + 0.5 x 3 + 0.25 x 3 = 5.75,
    // for B 3 + 0.8 x 5 + 0.4 x 2 = 7.8.
    EXPECT_NEAR(comparison.a.restricted.mean, 5.75, 1e-12);
    EXPECT_NEAR(std::sqrt(comparison.a.restricted.variance), 1.51554445662, 1e-10);
    EXPECT_NEAR(comparison.b.restricted.mean, 7.8, 1e-12);
    EXPECT_NEAR(std::sqrt(comparison.b.restricted.variance), 1.21326007105, 1e-10);
    ASSERT_TRUE(comparison.restricted);
    EXPECT_NEAR(comparison.restricted->difference, 2.05, 1e-12);
    // The ends are 2.05 +/- 1.96 x 1.941, where 1.941 is the root of the two squared standard
    // errors added up.
    EXPECT_NEAR(comparison.restricted->low, -1.7549938387, 1e-6);
    EXPECT_NEAR(comparison.restricted->high, 5.8549938387, 1e-6);
    EXPECT_NEAR(comparison.restricted->p, 0.2909859047, 1e-7);
    ASSERT_TRUE(comparison.logRank);
    EXPECT_NEAR(comparison.logRank->chiSquare, 0.7041998587, 1e-9);
}

TEST(SimulatorProgress, TellsTheTimeLeftAtThePaceSoFar)
{
    // The time left is elapsed / done x the games still to play: 100 s for 1 of 5 leaves 400 s, or
    // 6 min 40 s. A sixth of a second is shown as 1 s. With no game done there is no pace, and
    // with all done nothing is left, so both give an empty text.
    const struct {
        double elapsed;
        std::int64_t done, total;
        std::string left;
    } cases[] = {
        {10, 1, 3, "20 s left"}, {100, 1, 5, "6 min 40 s left"}, {3600, 1, 3, "2 h 00 min left"},
        {0.5, 3, 4, "1 s left"}, {10, 0, 4, ""},                 {10, 4, 4, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeLeft(c.elapsed, c.done, c.total), c.left) << c.elapsed << " s for " << c.done;
    }
}

// A file in /tmp that lasts as long as the object. The destructor removes its name and does not
// close the descriptor.
class TemporaryFile {
public:
    TemporaryFile()
    {
        // Replaces the six X in place, so name holds the real path afterwards; 4 is the length of
        // the suffix .gif, which is kept. The member's initializer has run by now, although name
        // is declared after fd. A failure leaves -1 in fd.
        fd = mkstemps(name, 4);
    }
    ~TemporaryFile()
    {
        unlink(name);
    }
    int fd;
    char name[32] = "/tmp/autoplay_sim_XXXXXX.gif";
};

TEST(SimulatorMovie, DecodesToTheProgramsScreenAtEveryChange)
{
    // Declared before the movie, so it is destroyed after it and the file keeps its name while the
    // movie exists.
    TemporaryFile file;
    ASSERT_GE(file.fd, 0);
    GifMovie movie(file.fd, clientWidth, clientHeight, screenColours());
    std::vector<std::vector<COLORREF>> screens;
    // The callback runs during the game and films it up to 30 pieces, while the game goes on to
    // 40: this shows that a movie can be finished in the middle of a game without ending it.
    const GameResult game = playAutoModeGame(5, 40, [&](std::int64_t pieces) {
        // The game keeps calling after the movie is finished; those screens belong neither in the
        // movie nor in the list it is compared with.
        if (movie.finished()) {
            return;
        }
        const std::vector<COLORREF> screen = headless::clientPixels(headless::mainWindow());
        // The list takes a screen only when it differs from the last one, but the movie is shown
        // every screen, so it must leave out the repeats itself for the counts to agree.
        if (screens.empty() || screen != screens.back()) {
            screens.push_back(screen);
        }
        movie.show(screen, headless::now());
        if (pieces >= 30) {
            movie.finish();
        }
    });
    // The movie was already finished inside the callback, so finishing twice must be allowed and
    // still report no error.
    ASSERT_EQ(movie.finish(), "");
    ASSERT_EQ(game.pieces, 40);

    const GifFrames gif = readGifFrames(file.name);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, clientWidth);
    EXPECT_EQ(gif.height, clientHeight);
    EXPECT_TRUE(gif.loopsForever);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(gif.frames.size(), screens.size());
    EXPECT_EQ(movie.frames(), static_cast<int>(screens.size()));
    EXPECT_GT(screens.size(), 30u) << "a frame for every move";
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // Compared with == inside ASSERT_TRUE so that a failure names the frame and does not print
        // every pixel of two screens.
        ASSERT_TRUE(gif.frames[i].screen == screens[i]) << "frame " << i << " differs from the screen";
        // Each frame stays for 2 hundredths of a second and the last one for 300, three seconds,
        // before the movie starts again.
        EXPECT_EQ(gif.frames[i].delayCentiseconds, i + 1 < screens.size() ? 2 : 300) << "frame " << i;
    }
    // The movie's own count of bytes must agree with the size on disk, so it has to include
    // everything up to the end of the file.
    EXPECT_EQ(movie.bytes(), static_cast<std::int64_t>(std::filesystem::file_size(file.name)));
}

TEST(SimulatorMovie, SaysWhatFailed)
{
    const std::vector<COLORREF> black(4, RGB(0, 0, 0));
    {
        // /dev/full opens like any file and refuses each write for lack of space, so the error
        // arises only once the movie is being written.
        GifMovie movie(open("/dev/full", O_WRONLY), 2, 2, {RGB(0, 0, 0)});
        movie.show(black, 0);
        // show() returns no error that is checked here: a failure is kept and told by finish().
        EXPECT_EQ(movie.finish(), "No space left on device");
    }
    TemporaryFile file;
    GifMovie movie(file.fd, 2, 2, {RGB(0, 0, 0)});
    movie.show(black, 0);
    // The second of the four pixels is the only one that is not black, and black is the only
    // colour the movie was given. Its red, green and blue, 1, 2 and 3, make the #010203 of the
    // message.
    movie.show({RGB(0, 0, 0), RGB(1, 2, 3), RGB(0, 0, 0), RGB(0, 0, 0)}, 10);
    EXPECT_EQ(movie.finish(), "the screen shows #010203, which is not among the movie's colours");
}

}  // namespace
