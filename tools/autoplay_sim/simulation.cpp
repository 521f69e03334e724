#include "app/dimensions.h"
#include "simulation.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>

#include "app/carry_out_advice.h"
#include "draw/cell_size.h"
#include "game/board.h"

namespace {

// A piece needs at most three turns, eleven shifts and the drop; an autoplayer
// still asking after this many moves is asking for a turn the board refuses,
// and in auto mode the game would stand still for good.
constexpr int stallMoves = 64;

Board* simulatedBoard = nullptr;
bool gameEnded = false;

// The end of a game presses Pause and then F2 on the board's window; F2 starts
// the new game as the shell's new-game key does.
LRESULT CALLBACK simulatorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYDOWN) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    if (wParam == VK_PAUSE) {
        gameEnded = true;
    } else if (wParam == VK_F2) {
        simulatedBoard->reset();
    }
    return 0;
}

HWND createHiddenWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = simulatorProcedure;
    windowClass.lpszClassName = "QxStakkoSimulator";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

std::int64_t elapsedNanoseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - since).count();
}

GameResult playGame(Board& board, int maxPieces, RunResult& run)
{
    GameResult game;
    gameEnded = false;
    int movesThisPiece = 0;
    while (!gameEnded) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Advice> advice = board.advise();
        run.adviseLatency.add(elapsedNanoseconds(start));
        const int clearedBefore = board.getRowsCleared();
        carryOutAdvice(board, *advice, AdviceForm::tick);
        if (*advice != Advice::Down) {
            if (++movesThisPiece == stallMoves) {
                game.stalled = true;
                break;
            }
            continue;
        }
        movesThisPiece = 0;
        ++game.pieces;
        game.rowsCleared += board.getRowsCleared() - clearedBefore;
        if (game.pieces == maxPieces && !gameEnded) {
            game.capped = true;
            break;
        }
    }
    if (!gameEnded) {
        board.reset();
    }
    return game;
}

}  // namespace

RunResult simulate(const Options& options, const std::function<void(int)>& onGameDone)
{
    RunResult run;
    cellWidth = squareSize;
    cellHeight = squareSize;
    Board board(wellRows, wellColumns, {0, 0}, createHiddenWindow());
    simulatedBoard = &board;
    // The board seeds itself from the clock; the run's own seed replaces that.
    std::srand(options.seed);
    board.reset();

    const auto start = std::chrono::steady_clock::now();
    for (int game = 0; game < options.games; ++game) {
        run.games.push_back(playGame(board, options.maxPieces, run));
        onGameDone(game + 1);
    }
    run.seconds = static_cast<double>(elapsedNanoseconds(start)) / 1e9;
    simulatedBoard = nullptr;
    return run;
}
