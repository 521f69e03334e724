// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::int64_t games = 20;
    bool gamesGiven = false;
    std::uint32_t seed = 1;
    std::int64_t maxPieces = 10000;  // a game that reaches this many pieces is stopped and counted as capped
    std::optional<std::int64_t> game;  // the one game to play, numbered from 0
    int jobs = 1;  // worker processes; the default is the number of cores
    std::string movie;  // the GIF to write the first game to, or ""
    std::int64_t moviePieces = 200;
    bool json = false;
    bool progress = false;  // a progress bar on standard error

    // The games the run plays: first, first + 1, ..., first + count - 1.
    std::int64_t firstGame() const;
    std::int64_t gameCount() const;
};

// The options, or an empty answer with the reason in `error` ("" for --help).
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char usageText[];
