// Plays the program from start to exit with a stream of chosen events — keys the
// game knows and keys it does not, time passing, repaint requests, the close
// button, and answers to every box — and checks the game's rules after each.
//
// The same driver serves the soak test (a seeded random stream), the long soak
// command and the fuzz target (a stream read from the fuzzer's bytes).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct SoakStatistics {
    std::int64_t events = 0;
    std::int64_t gamesEnded = 0;
    std::int64_t rowsCleared = 0;
    std::int64_t runs = 0;
};

class SoakRun {
public:
    // A choice from 0 to bound - 1, or nothing once the stream has run dry.
    using Chooser = std::function<std::optional<unsigned>(unsigned bound)>;

    SoakRun(Chooser choose, std::int64_t maxEvents);
    // One program run, WinMain from start to exit; the first broken rule, or "".
    std::string play();
    const SoakStatistics& statistics() const;

private:
    void onIdle();
    int onBox(const std::string& text, bool ownedByMainWindow);
    bool performEvent(bool insideBox);
    void checkAfterEvent();
    void fail(const std::string& why);
    bool finished() const;

    Chooser choose;
    std::int64_t maxEvents;
    std::int64_t eventsThisRun = 0;
    std::string failure;
    std::string lastEvent;
    bool screenMayDiffer = false;
    bool newGameSinceCheck = false;
    int noticesOpen = 0;
    int gameOverBoxesOpen = 0;
    int exitCode = -1;
    SoakStatistics totals;
};
