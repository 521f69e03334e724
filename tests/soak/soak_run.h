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
#include <vector>

#include "game/board.h"
#include "tests/support/screen_check.h"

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
    // What the last event did that the screen check must follow.
    enum class Pending { nothing, rowKey, repaint };
    // Where the falling piece stands, to tell when it has moved or a new one came.
    struct PiecePlace {
        int row, column, orientation, type;
        static PiecePlace of(const Board& board);
        bool operator==(const PiecePlace&) const = default;
    };

    void onIdle();
    int onBox(const std::string& text, bool ownedByMainWindow);
    void playInsideBox(const std::function<void()>& check);
    bool performEvent(bool insideBox);
    void checkAfterEvent();
    void followScreen(Pending event);
    void leaveOut(GridPosition square);
    void checkBehindGameOverBox(const std::string& state, ScreenShot& picture);
    void fail(const std::string& why);
    bool finished() const;

    Chooser choose;
    std::int64_t maxEvents;
    std::int64_t eventsThisRun = 0;
    std::string failure;
    std::string lastEvent;
    Pending pending = Pending::nothing;
    int stackTopBeforeRowKey = 0;  // a row key that changed stackTop pushed in or took out a row
    std::vector<GridPosition> leftOut;  // squares the screen check leaves out until the next full repaint
    bool pieceMayBeBlanked = false;     // by a row operation, until the piece is painted again
    PiecePlace placeAtRowOperation{};
    std::vector<GridPosition> squaresAtRowOperation;  // the falling piece's, at that moment
    bool newGameSinceCheck = false;  // from F2 or after a game over
    int noticesOpen = 0;
    int gameOverBoxesOpen = 0;
    int exitCode = -1;
    SoakStatistics totals;
};
