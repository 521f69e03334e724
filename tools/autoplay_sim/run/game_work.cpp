/*
 * Plays one game inside a worker and packs what came of it into bytes. The advice histograms are
 * shared by all games of the process, so they are emptied before the game and read after it. Only
 * the movie's game goes through playFilmed, which fills the report's movie facts in place.
 */
#include "tools/autoplay_sim/run/game_work.h"

#include <chrono>

#include "tools/autoplay_sim/run/advise_timing.h"
#include "tools/autoplay_sim/run/auto_mode_game.h"
#include "tools/autoplay_sim/run/game_report.h"
#include "tools/autoplay_sim/run/game_seeds.h"

namespace {

GameResult playFilmed(const GameWork& work, std::int64_t game, MovieFacts& facts)
{
    WindowFilm film(work.movieFile, work.moviePieces);
    // The callback holds film by reference, so film has to live until the game returns; finish
    // comes only after that.
    const GameResult result =
        playAutoModeGame(gameSeed(work.runSeed, game), work.maxPieces,
                         [&film](std::int64_t pieces) { film.look(pieces); }, work.stopRequested, work.journal);
    facts = film.finish();
    return result;
}

}  // namespace

std::string playGameForReport(const GameWork& work, std::int64_t game)
{
    adviseLatency().clear();
    adviseCpuLatency().clear();
    GameReport report;
    report.game = game;
    const auto start = std::chrono::steady_clock::now();
    if (game == work.movieGame) {
        report.movie.emplace();
        report.result = playFilmed(work, game, *report.movie);
    } else {
        report.result =
            playAutoModeGame(gameSeed(work.runSeed, game), work.maxPieces, nullptr, work.stopRequested, work.journal);
    }
    if (work.journal != nullptr) {
        report.journalError = work.journal->error();
    }
    // Taken after playFilmed returns, so a filmed game's time includes finishing the film.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.adviseSteps = adviseLatency().filledSteps();
    report.adviseCpuSteps = adviseCpuLatency().filledSteps();
    return encodeReport(report);
}
