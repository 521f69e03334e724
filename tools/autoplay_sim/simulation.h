// Seeded games played headless by the autoplayer, one advice per tick as in auto mode.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "latency_histogram.h"
#include "options.h"

struct GameResult {
    int pieces = 0;
    int rowsCleared = 0;
    bool capped = false;   // stopped at the piece cap
    bool stalled = false;  // the autoplayer kept asking for a move the board cannot make
};

struct RunResult {
    std::vector<GameResult> games;
    LatencyHistogram adviseLatency;
    double seconds = 0;
};

// Plays options.games games; onGameDone is told the number of games finished so far.
RunResult simulate(const Options& options, const std::function<void(int)>& onGameDone);
