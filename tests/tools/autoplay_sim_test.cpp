// The simulator's parts: its command line, the game it plays through the real
// program, what it reports and the movie it writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "advise_timing.h"
#include "app/dimensions.h"
#include "auto_mode_game.h"
#include "game_work.h"
#include "gif_frames.h"
#include "gif_movie.h"
#include "headless/control.h"
#include "options.h"
#include "report.h"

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
        parse({"--games", "4294967296", "--seed", "4294967295", "--max-pieces", "50", "--game", "3", "--jobs", "3",
               "--movie", "game.gif", "--movie-pieces", "7", "--json", "--no-progress"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->games, 4294967296);
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->maxPieces, 50);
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

TEST(SimulatorOptions, RefusesBadInputSayingWhy)
{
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

TEST(SimulatorOptions, AShardPlaysEveryNthGameOfTheRunAsJson)
{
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
        EXPECT_TRUE(options->json);
        std::vector<std::int64_t> games;
        for (std::int64_t i = 0; i < options->gameCount(); ++i) {
            games.push_back(options->gameNumber(i));
        }
        EXPECT_EQ(games, c.games) << c.words[3];
    }
}

TEST(AutoModeGame, SameSeedPlaysTheSameGameThroughTheProgram)
{
    adviseLatency().clear();
    const GameResult first = playAutoModeGame(5, 150);
    const std::int64_t advices = adviseLatency().count();
    const GameResult again = playAutoModeGame(5, 150);
    const GameResult other = playAutoModeGame(6, 150);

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
    EXPECT_LT(lost.pieces, 200);
    EXPECT_GT(lost.pieces, 0);
}

GameOutcome finished(std::int64_t game, GameResult result)
{
    return GameOutcome{game, 0, result, ""};
}

TEST(SimulatorReport, SummarizesTheGamesWithAConfidenceInterval)
{
    Summary summary;
    summary.add(finished(0, {10, 2, 0, GameEnd::gameOver}));
    summary.add(finished(1, {20, 4, 1, GameEnd::capped}));
    summary.add(finished(2, {30, 6, 0, GameEnd::stalled}));
    summary.add(GameOutcome{3, 99, std::nullopt, "worker 1 (pid 7) was killed by signal 9 (Killed)"});
    summary.seconds = 2;
    EXPECT_EQ(summary.games, 3);
    EXPECT_EQ(summary.lostGames, 1);
    EXPECT_EQ(summary.pieces, 60);
    EXPECT_EQ(summary.notices, 1);
    EXPECT_DOUBLE_EQ(summary.rowsPerGameMean(), 4);
    // Sample standard deviation 2, so the half width is 1.96 * 2 / sqrt(3).
    ASSERT_TRUE(summary.rowsPerGameHalfWidth());
    EXPECT_NEAR(*summary.rowsPerGameHalfWidth(), 1.959964 * 2 / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(summary.cappedGames, 1);
    EXPECT_EQ(summary.stalledGames, 1);
    EXPECT_DOUBLE_EQ(summary.piecesPerSecond(), 30);

    Options options;
    options.games = 4;
    const std::string text = formatText(options, summary);
    EXPECT_NE(text.find("rows per game     4.0 +/- 2.3 (95% confidence)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("INCOMPLETE: 1 game lost, 0 not played"), std::string::npos) << text;
    const std::string json = jsonClose(options, summary);
    EXPECT_NE(json.find("\"rows_per_game\": {\"mean\": 4.000, \"ci95_low\": 1.737, \"ci95_high\": 6.263}"),
              std::string::npos)
        << json;
    EXPECT_EQ(jsonGame(GameOutcome{3, 99, std::nullopt, "killed \"here\""}, false),
              ",\n{\"game\": 3, \"seed\": 99, \"lost\": \"killed \\\"here\\\"\"}");
}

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

class TemporaryFile {
public:
    TemporaryFile()
    {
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
    TemporaryFile file;
    ASSERT_GE(file.fd, 0);
    GifMovie movie(file.fd, clientWidth, clientHeight, screenColours());
    std::vector<std::vector<COLORREF>> screens;
    const GameResult game = playAutoModeGame(5, 40, [&](std::int64_t pieces) {
        if (movie.finished()) {
            return;
        }
        const std::vector<COLORREF> screen = headless::clientPixels(headless::mainWindow());
        if (screens.empty() || screen != screens.back()) {
            screens.push_back(screen);
        }
        movie.show(screen, headless::now());
        if (pieces >= 30) {
            movie.finish();
        }
    });
    ASSERT_EQ(movie.finish(), "");
    ASSERT_EQ(game.pieces, 40);

    const GifFrames gif = readGifFrames(file.name);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, clientWidth);
    EXPECT_EQ(gif.height, clientHeight);
    EXPECT_TRUE(gif.loopsForever);
    ASSERT_EQ(gif.frames.size(), screens.size());
    EXPECT_EQ(movie.frames(), static_cast<int>(screens.size()));
    EXPECT_GT(screens.size(), 30u) << "a frame for every move";
    for (std::size_t i = 0; i < screens.size(); ++i) {
        ASSERT_TRUE(gif.frames[i].screen == screens[i]) << "frame " << i << " differs from the screen";
        EXPECT_EQ(gif.frames[i].delayCentiseconds, i + 1 < screens.size() ? 2 : 300) << "frame " << i;
    }
    EXPECT_EQ(movie.bytes(), static_cast<std::int64_t>(std::filesystem::file_size(file.name)));
}

TEST(SimulatorMovie, SaysWhatFailed)
{
    const std::vector<COLORREF> black(4, RGB(0, 0, 0));
    {
        GifMovie movie(open("/dev/full", O_WRONLY), 2, 2, {RGB(0, 0, 0)});
        movie.show(black, 0);
        EXPECT_EQ(movie.finish(), "No space left on device");
    }
    TemporaryFile file;
    GifMovie movie(file.fd, 2, 2, {RGB(0, 0, 0)});
    movie.show(black, 0);
    movie.show({RGB(0, 0, 0), RGB(1, 2, 3), RGB(0, 0, 0), RGB(0, 0, 0)}, 10);
    EXPECT_EQ(movie.finish(), "the screen shows #010203, which is not among the movie's colours");
}

}  // namespace
