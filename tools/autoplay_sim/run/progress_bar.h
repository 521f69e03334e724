// A one-line progress bar on standard error, redrawn in place, with the time
// left at the pace of what is done so far.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ProgressBar {
public:
    // Counts things of the kind noun names in the plural: "games", "shards".
    ProgressBar(std::int64_t total, bool shown, const char* noun);
    void update(std::int64_t done);
    void finish();

private:
    std::int64_t total;
    bool shown;
    const char* noun;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn;
    std::string lastLine;
};

// "12 s left", "3 min 20 s left", "2 h 05 min left": the time that the rest
// takes at the pace of what is done, or "" before anything is.
std::string timeLeft(double elapsedSeconds, std::int64_t done, std::int64_t total);
