// What autoplay_sim --replay prints of a journal it has played: what the game
// came to, how the replay ended and the last checkpoint it met, what was
// played on when it was taken over, as text or as one JSON object, the wall
// time last.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/journal.h"
#include "replay/player.h"
#include "tools/autoplay_sim/run/game_report.h"

// A replay taken over and played on in auto mode (replay/auto_play_on.h).
struct PlayedOn {
    int line = 0;         // the journal's line the play took the place of
    GameResult result;    // what was played after the replay
    std::string journal;  // the game's journal written, "" for none
};

struct ReplayReport {
    std::string journal;  // the file, as the command line names it
    replay::Header header;
    std::optional<std::int64_t> seed;  // the journal's, when it reaches its seed line
    replay::Outcome outcome;           // played: replayed, cut short or gone another way
    std::int64_t gameOvers = 0;        // game-over boxes opened
    std::int64_t notices = 0;          // no-placement notices opened
    std::string moviePath;             // "" without --movie
    MovieFacts movie;
    double seconds = 0;  // the wall time the replay took, up to its take-over
    std::optional<PlayedOn> playedOn;
};

// The journal's seed, when it has reached its seed line.
std::optional<std::int64_t> journalSeed(const replay::Journal& journal);

// "replayed", "cut short", "diverged" or "taken over": the JSON report's "end".
const char* replayEndName(replay::Outcome::Kind kind);

std::string replayText(const ReplayReport& report);
std::string replayJson(const ReplayReport& report);
