// What autoplay_sim --replay prints of a journal it has played: what the game
// came to, how the replay ended and the last checkpoint it met, as text or as
// one JSON object, the wall time last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/journal.h"
#include "replay/player.h"
#include "tools/autoplay_sim/run/game_report.h"

struct ReplayReport {
    std::string journal;  // the file, as the command line names it
    replay::Header header;
    std::optional<std::int64_t> seed;  // the journal's, when it reaches its seed line
    replay::Outcome outcome;           // played: replayed, cut short or gone another way
    std::int64_t gameOvers = 0;        // game-over boxes opened
    std::int64_t notices = 0;          // no-placement notices opened
    std::string moviePath;             // "" without --movie
    MovieFacts movie;
    double seconds = 0;  // the wall time the replay took
};

// "replayed", "cut short" or "diverged": the JSON report's "end".
const char* replayEndName(replay::Outcome::Kind kind);

std::string replayText(const ReplayReport& report);
std::string replayJson(const ReplayReport& report);
