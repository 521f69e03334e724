// What a run of the simulator prints.
#pragma once

#include <string>

#include "options.h"
#include "simulation.h"

struct Summary {
    int games;
    long long pieces;
    double rowsPerGameMean;
    double rowsPerGameHalfWidth;  // of the 95% confidence interval of the mean
    int cappedGames;
    int stalledGames;
    double piecesPerSecond;
    double adviseMedianMicroseconds;
    double adviseP99Microseconds;
    long long advices;
    double seconds;
};

Summary summarize(const RunResult& run);
std::string formatText(const Options& options, const Summary& summary);
std::string formatJson(const Options& options, const Summary& summary);
