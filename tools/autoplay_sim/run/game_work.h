// What a worker process does with each game it is given: plays it, films it
// when it is the movie's game, and answers with the game's report.
#pragma once

#include <cstdint>
#include <string>

#include "replay/journal_sink.h"
#include "tools/autoplay_sim/replay/window_film.h"
#include "tools/autoplay_sim/run/auto_mode_game.h"

struct GameWork {
    std::uint32_t runSeed = 0;
    std::int64_t maxPieces = 0;
    std::int64_t movieGame = -1;  // the game the movie shows, or -1 for none
    int movieFile = -1;           // open for writing; the movie's game closes it
    std::int64_t moviePieces = 0;
    StopRequest stopRequested;  // ends the game in hand early, as interrupted
    // Where the journal of each game played goes, or null: given for a run of one game.
    replay::FileSink* journal = nullptr;
};

// The encoded GameReport of the game.
std::string playGameForReport(const GameWork& work, std::int64_t game);
