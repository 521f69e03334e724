// The simulator's command line.
#pragma once

#include <optional>
#include <string>

struct Options {
    int games = 20;
    unsigned seed = 1;
    int maxPieces = 10000;  // a game that reaches this many pieces is stopped and counted as capped
    bool json = false;
    bool progress = false;  // a progress bar on standard error
};

// The options, or an empty answer with the reason in `error` ("" for --help).
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char usageText[];
