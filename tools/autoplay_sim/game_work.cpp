/*
 * Plays one seeded game in auto mode and encodes its result, duration and advice timings as a
 * report. playGameForReport clears the shared latency histograms, plays the game either plainly or
 * through playFilmed, then reads the histograms back, so games measured in one process must run
 * one after another.
 */
#include "game_work.h"

#include <chrono>
#include <vector>

#include "advise_timing.h"
#include "app/dimensions.h"
#include "auto_mode_game.h"
#include "draw/palette.h"
#include "game_report.h"
#include "game_seeds.h"
#include "gif_movie.h"
#include "headless/control.h"

namespace {

GameResult playFilmed(const GameWork& work, std::int64_t game, MovieFacts& facts)
{
    GifMovie movie(work.movieFile, clientWidth, clientHeight, screenColours());
    const ScreenWatcher film = [&](std::int64_t pieces) {
        if (movie.finished()) {
            return;
        }
        // The picture is taken before the limit is tested, so with moviePieces 10 the one at 10
        // pieces is still in the film; later calls return early while the game plays on.
        movie.show(headless::clientPixels(headless::mainWindow()), headless::now());
        facts.pieces = pieces;
        if (pieces >= work.moviePieces) {
            movie.finish();
        }
    };
    const GameResult result = playAutoModeGame(gameSeed(work.runSeed, game), work.maxPieces, film, work.stopRequested);
    // Also ends the film of a game that stopped before the limit; error, frames and bytes are read
    // only after this.
    facts.error = movie.finish();
    facts.frames = movie.frames();
    facts.bytes = movie.bytes();
    return result;
}

}  // namespace

std::vector<COLORREF> screenColours()
{
    std::vector<COLORREF> colours;
    for (const PaletteColours& entry : paletteColours) {
        colours.insert(colours.end(), {entry.fill, entry.light, entry.dark});
    }
    return colours;
}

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
        report.result = playAutoModeGame(gameSeed(work.runSeed, game), work.maxPieces, nullptr, work.stopRequested);
    }
    // For a filmed game this time includes making the movie.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.adviseSteps = adviseLatency().filledSteps();
    report.adviseCpuSteps = adviseCpuLatency().filledSteps();
    return encodeReport(report);
}
