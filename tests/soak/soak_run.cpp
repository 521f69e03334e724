#include "soak_run.h"

#include <windows.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "autoplay/auto_player.h"
#include "game/board.h"
#include "game/game_over_text.h"
#include "headless/control.h"
#include "tests/support/board_invariants.h"
#include "tests/support/program_restart.h"
#include "tests/support/screen_check.h"

namespace {

struct Key {
    UINT code;
    const char* name;
};

// Every key the game knows, and a few it does not.
constexpr std::array<Key, 21> keys{{
    {'S', "S"},          {'F', "F"},         {'O', "O"},           {'I', "I"},          {'U', "U"},
    {'Y', "Y"},          {VK_PAUSE, "Pause"}, {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"}, {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"}, {VK_F1, "F1"},    {VK_F2, "F2"},        {VK_F3, "F3"},       {VK_F4, "F4"},
    {0x00, "0x00"},      {'A', "A"},         {0x0D, "Enter"},      {0x74, "F5"},        {0xFF, "0xFF"},
    {0x1234, "0x1234"},
}};

constexpr std::array<int, 11> waits{1, 9, 10, 15, 50, 100, 199, 200, 201, 500, 1000};

struct Screen {
    int width;
    int height;
};
constexpr std::array<Screen, 8> screens{{
    {1024, 768}, {800, 600}, {640, 480}, {640, 479}, {640, 569}, {320, 200}, {1, 1}, {3840, 2160},
}};

// What a tick or a move can change, to show that none happened.
struct BoardSnapshot {
    int pieceRow, pieceCol, orientation, type, stackTop;
    std::vector<int> fills;

    static BoardSnapshot take(const Board& board)
    {
        BoardSnapshot snapshot{board.getPieceRow(), board.getPieceCol(), board.getCurrent().getOrientation(),
                               board.getCurrent().getType(), board.getStackTop(), {}};
        for (int row = 0; row < board.getRows(); ++row) {
            snapshot.fills.push_back(board.fillAt(row));
        }
        return snapshot;
    }
    bool operator==(const BoardSnapshot&) const = default;
};

bool pieceOverlapsStack(const Board& board)
{
    const Piece& piece = board.getCurrent();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (piece.maskAt(i, j) != 0 && board.occupiedAt(board.getPieceRow() + i, board.getPieceCol() + j + 3)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

SoakRun::SoakRun(Chooser choose, std::int64_t maxEvents) : choose(std::move(choose)), maxEvents(maxEvents) {}

const SoakStatistics& SoakRun::statistics() const
{
    return totals;
}

bool SoakRun::finished() const
{
    return !failure.empty() || eventsThisRun >= maxEvents;
}

void SoakRun::fail(const std::string& why)
{
    if (failure.empty()) {
        failure = why + " (after event " + std::to_string(totals.events) + ": " + lastEvent + ")";
    }
}

std::string SoakRun::play()
{
    restartProgram();
    eventsThisRun = 0;
    failure.clear();
    lastEvent = "start";
    screenMayDiffer = false;
    newGameSinceCheck = false;
    const Screen screen = screens[choose(screens.size()).value_or(0)];
    headless::setScreenSize(screen.width, screen.height);
    headless::onIdle([this] { onIdle(); });
    headless::onMessageBox([this](const headless::MessageBoxRecord& box) {
        return onBox(box.text, box.owner != nullptr && box.owner == headless::mainWindow());
    });
    exitCode = WinMain(headless::programInstance(), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    if (exitCode != 0) {
        fail("the program ended with exit code " + std::to_string(exitCode));
    }
    totals.rowsCleared += board->getRowsCleared();
    ++totals.runs;
    restartProgram();
    return failure;
}

void SoakRun::onIdle()
{
    checkAfterEvent();
    if (finished() || !performEvent(false)) {
        headless::closeWindow(headless::mainWindow());
    }
}

// Chooses and performs one event; false when the stream has run dry.
bool SoakRun::performEvent(bool insideBox)
{
    const std::optional<unsigned> kind = choose(1000);
    if (!kind) {
        eventsThisRun = maxEvents;
        return false;
    }
    ++eventsThisRun;
    ++totals.events;
    if (*kind < 650) {
        const Key key = keys[choose(keys.size()).value_or(0)];
        lastEvent = std::string("key ") + key.name;
        headless::pressKey(key.code);
        if (key.code == VK_INSERT || key.code == VK_DELETE) {
            screenMayDiffer = true;
        }
        // Inside a box the key may go to the box, and the game may go on behind it.
        newGameSinceCheck = newGameSinceCheck || (key.code == VK_F2 && !insideBox);
    } else if (*kind < 980) {
        const int ms = waits[choose(waits.size()).value_or(0)];
        lastEvent = "wait " + std::to_string(ms) + " ms";
        headless::advance(ms);
    } else if (*kind < 999 || insideBox) {
        lastEvent = "repaint";
        headless::invalidate(headless::mainWindow(), RECT{0, 0, 600, 600});
        headless::advance(0);
        screenMayDiffer = insideBox || pieceOverlapsStack(*board);
    } else {
        lastEvent = "close";
        headless::closeWindow(headless::mainWindow());
    }
    return true;
}

void SoakRun::checkAfterEvent()
{
    if (board == nullptr || !failure.empty()) {
        return;
    }
    if (const std::string broken = checkBoardInvariants(*board); !broken.empty()) {
        fail("board rules broken: " + broken);
        return;
    }
    if (pieceOverlapsStack(*board)) {
        screenMayDiffer = true;
    }
    if (headless::openMessageBoxes() > 0 || !headless::window(headless::mainWindow()).visible) {
        return;
    }
    if (!screenMayDiffer) {
        if (const std::string differs = checkScreenMatchesBoard(*board, headless::mainWindow()); !differs.empty()) {
            fail("screen differs from the board: " + differs);
        }
    }
    // A new game, from F2 or after a game over, repaints the well and both pieces
    // but not the frames, so whatever else reached the screen must match a full repaint.
    if (std::exchange(newGameSinceCheck, false) && !pieceOverlapsStack(*board)) {
        if (const std::string differs = checkScreenMatchesFullRepaint(*board, headless::mainWindow());
            !differs.empty()) {
            fail("the window of a new game differs from a full repaint: " + differs);
        }
    }
}

// Lets a few events happen while the box is open, then answers it.
int SoakRun::onBox(const std::string& text, bool ownedByMainWindow)
{
    const bool gameOver = text == gameOverText;
    const bool notice = !ownedByMainWindow;  // the autoplayer's notice is the one box without owner
    if (gameOver) {
        ++totals.gamesEnded;
        ++gameOverBoxesOpen;
        newGameSinceCheck = true;
    }
    if (notice) {
        if (noticesOpen > 0) {
            fail("a second no-placement notice opened while one was open");
        }
        if (!board->getAutoPlayer().isSearching()) {
            fail("a notice is open but no search is under way");
        }
        ++noticesOpen;
    }
    const BoardSnapshot before = BoardSnapshot::take(*board);
    const unsigned events = choose(4).value_or(0);
    for (unsigned event = 0; event < events && !finished(); ++event) {
        performEvent(true);
        if (gameOver && !(BoardSnapshot::take(*board) == before)) {
            fail("the game moved behind its game-over box");
        }
        if (!gameOver && gameOverBoxesOpen == 0) {
            if (const std::string broken = checkBoardInvariants(*board); !broken.empty()) {
                fail("board rules broken inside a box: " + broken);
            }
        }
    }
    if (gameOver) {
        --gameOverBoxesOpen;
    }
    if (notice) {
        --noticesOpen;
    }
    return IDOK;
}
