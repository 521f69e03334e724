// The shards of a run whose games are drawn at random rather than played, in
// the simulator's own --json form: files of the size and shape of a real run's
// (each game possible, the totals its games', a timing line with latencies), to
// measure merge on millions of games in seconds instead of days.
//   synthetic_shards DIRECTORY GAMES SHARDS    writes DIRECTORY/shard-K.json for each K
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/run/game_seeds.h"

namespace {

constexpr std::uint32_t runSeed = 1;
constexpr std::int64_t cap = 10000;
constexpr double meanPieces = 1000;  // a game lasts some 1,000 pieces, as the autoplayer's do
constexpr double piecesPerSecond = 3500;
constexpr std::int64_t advicesPerPiece = 5;
// The latencies a real shard's timing holds: some hundreds of 100 ns steps.
constexpr std::uint32_t latencySteps = 600;
constexpr std::uint32_t fastestStep = 150;

GameOutcome drawnGame(std::int64_t game, std::mt19937_64& random)
{
    std::exponential_distribution<double> length(1 / meanPieces);
    const std::int64_t pieces = std::min<std::int64_t>(cap, 1 + static_cast<std::int64_t>(length(random)));
    const GameEnd end = pieces == cap ? GameEnd::capped : GameEnd::gameOver;
    // A game clears nearly every row its pieces fill: 12 columns, 4 squares a piece.
    const std::int64_t rows = pieces * 4 / 12 * 97 / 100;
    return GameOutcome{game, gameSeed(runSeed, game),  GameResult{pieces, rows, 0, end},
                       "",   pieces * advicesPerPiece, static_cast<double>(pieces) / piecesPerSecond};
}

void writeShard(const std::string& directory, const Shard& shard, std::int64_t games)
{
    Options run;
    run.seed = runSeed;
    run.games = games;
    run.maxPieces = cap;
    run.shard = shard;
    std::mt19937_64 random(static_cast<std::uint64_t>(shard.index) + 1);
    Summary summary;
    std::ofstream file(directory + "/shard-" + std::to_string(shard.index) + ".json", std::ios::binary);
    file << jsonOpening(run);
    for (std::int64_t index = 0; index < run.gameCount(); ++index) {
        const GameOutcome game = drawnGame(run.gameNumber(index), random);
        summary.add(game);
        file << jsonGame(game, index == 0);
    }
    // Each advice once in either histogram, spread over the steps.
    std::vector<LatencyHistogram::Step> steps;
    for (std::uint32_t step = 0; step < latencySteps; ++step) {
        const std::int64_t share = summary.advices / latencySteps + (step < summary.advices % latencySteps ? 1 : 0);
        if (share > 0) {
            steps.push_back({fastestStep + step, share});
        }
    }
    summary.adviseLatency.addSteps(steps);
    summary.adviseCpuLatency.addSteps(steps);
    summary.workers = 2;
    summary.seconds = static_cast<double>(summary.pieces) / piecesPerSecond / summary.workers;
    summary.host = "synthetic";
    file << jsonClose(run, summary);
}

bool parse(const char* text, std::int64_t& value)
{
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, failure] = std::from_chars(text, end, value);
    return failure == std::errc() && stop == end && value >= 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::int64_t games = 0;
    std::int64_t shards = 0;
    if (argc != 4 || !parse(argv[2], games) || !parse(argv[3], shards) || games > mostGames || shards > games) {
        std::fprintf(stderr, "usage: synthetic_shards DIRECTORY GAMES SHARDS\n");
        return 2;
    }
    for (std::int64_t k = 0; k < shards; ++k) {
        writeShard(argv[1], Shard{k, shards}, games);
    }
    return 0;
}
