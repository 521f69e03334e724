#include "soak_run.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "autoplay/auto_player.h"
#include "game/board.h"
#include "game/game_over_text.h"
#include "game/grid_layout.h"
#include "headless/control.h"
#include "host/box_keys.h"
#include "host/program_restart.h"
#include "tests/support/board_invariants.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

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

// The falling piece's squares, each as its grid row and playfield column.
std::vector<GridPosition> pieceSquares(const Board& board)
{
    std::vector<GridPosition> squares;
    const Piece& piece = board.getCurrent();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (piece.maskAt(i, j) != 0) {
                squares.push_back({board.getPieceRow() + i, board.getPieceCol() + j});
            }
        }
    }
    return squares;
}

bool isLocked(const Board& board, GridPosition square)
{
    return board.occupiedAt(square.row, square.column + wallColumns);
}

// Only a row pushed in or taken out can bring a locked square under the piece.
std::vector<GridPosition> lockedSquaresUnderPiece(const Board& board)
{
    std::vector<GridPosition> squares = pieceSquares(board);
    std::erase_if(squares, [&](GridPosition square) { return !isLocked(board, square); });
    return squares;
}

}  // namespace

SoakRun::PiecePlace SoakRun::PiecePlace::of(const Board& board)
{
    return {board.getPieceRow(), board.getPieceCol(), board.getCurrent().getOrientation(),
            board.getCurrent().getType()};
}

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
    pending = Pending::nothing;
    leftOut.clear();
    pieceMayBeBlanked = false;
    newGameSinceCheck = false;
    const Screen screen = screens[choose(screens.size()).value_or(0)];
    headless::setScreenSize(screen.width, screen.height);
    headless::onIdle([this] { onIdle(); });
    headless::onMessageBox([this](const headless::MessageBoxRecord& box) {
        return onBox(box.text, host::ownedByMainWindow(box));
    });
    exitCode = headless::runProgram();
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
        if (key.code == VK_INSERT || key.code == VK_DELETE) {
            pending = Pending::rowKey;
            stackTopBeforeRowKey = board->getStackTop();
        }
        // Inside a box the key may go to the box, and the game may go on behind it.
        newGameSinceCheck = newGameSinceCheck || (key.code == VK_F2 && !insideBox);
        headless::pressKey(key.code);
    } else if (*kind < 980) {
        const int ms = waits[choose(waits.size()).value_or(0)];
        lastEvent = "wait " + std::to_string(ms) + " ms";
        headless::advance(ms);
    } else if (*kind < 999 || insideBox) {
        lastEvent = "repaint";
        pending = Pending::repaint;
        headless::invalidate(headless::mainWindow(), RECT{0, 0, 600, 600});
        headless::advance(0);
    } else {
        lastEvent = "close";
        headless::closeWindow(headless::mainWindow());
    }
    return true;
}

// Runs once the last event has been handled, inside a box or out, except while
// a game-over box is open (checkBehindGameOverBox).
void SoakRun::checkAfterEvent()
{
    const Pending event = std::exchange(pending, Pending::nothing);
    if (board == nullptr || !failure.empty() || gameOverBoxesOpen > 0) {
        return;
    }
    if (const std::string broken = checkBoardInvariants(*board); !broken.empty()) {
        fail("board rules broken: " + broken);
        return;
    }
    followScreen(event);
    if (headless::window(headless::mainWindow()).visible) {
        const FallingPiece falling = pieceMayBeBlanked ? FallingPiece::MayBeBlanked : FallingPiece::Shown;
        if (const std::string differs = checkScreenMatchesBoard(*board, headless::mainWindow(), falling, leftOut);
            !differs.empty()) {
            fail("screen differs from the board: " + differs);
        }
        // A new game repaints the well and both pieces but not the frames, so
        // whatever else reached the screen must match a full repaint.
        if (std::exchange(newGameSinceCheck, false) && leftOut.empty() && !pieceMayBeBlanked) {
            if (const std::string differs = checkScreenMatchesFullRepaint(*board, headless::mainWindow());
                !differs.empty()) {
                fail("the window of a new game differs from a full repaint: " + differs);
            }
        }
    }
}

// Follows what the screen may show besides the board. A row pushed in or taken
// out repaints the rows it changes but not the falling piece, which may be
// blanked or covered until it is painted again. A locked square the row brought
// under the piece is erased on the screen once the piece moves away, so it is
// left out until the next full repaint; after one, the squares still under the
// piece stay left out, as their erasing is still to come.
void SoakRun::followScreen(Pending event)
{
    if (event == Pending::repaint) {
        leftOut = lockedSquaresUnderPiece(*board);
        pieceMayBeBlanked = false;
        return;
    }
    if (event == Pending::rowKey && board->getStackTop() != stackTopBeforeRowKey) {
        for (const GridPosition square : lockedSquaresUnderPiece(*board)) {
            leaveOut(square);
        }
        pieceMayBeBlanked = true;
        placeAtRowOperation = PiecePlace::of(*board);
        squaresAtRowOperation = pieceSquares(*board);
        return;
    }
    if (pieceMayBeBlanked && !(PiecePlace::of(*board) == placeAtRowOperation)) {
        // Any move, and every new piece, paints the falling piece whole. But the
        // game paints nothing at a lock, so a piece that locked where the row
        // operation left it keeps the squares that were blanked blank, now
        // locked, until the next full repaint.
        if (std::all_of(squaresAtRowOperation.begin(), squaresAtRowOperation.end(),
                        [&](GridPosition square) { return isLocked(*board, square); })) {
            for (const GridPosition square : squaresAtRowOperation) {
                leaveOut(square);
            }
        }
        pieceMayBeBlanked = false;
    }
}

void SoakRun::leaveOut(GridPosition square)
{
    if (std::none_of(leftOut.begin(), leftOut.end(), [&](GridPosition known) {
            return known.row == square.row && known.column == square.column;
        })) {
        leftOut.push_back(square);
    }
}

// Behind the game-over box nothing moves: the board stays as the box found it,
// and so does the picture, which only a repaint may change. The picture is
// compared in place and taken again only after a repaint.
void SoakRun::checkBehindGameOverBox(const std::string& state, ScreenShot& picture)
{
    const Pending event = std::exchange(pending, Pending::nothing);
    if (boardState(*board) != state) {
        fail("the game moved behind its game-over box");
    }
    if (event == Pending::repaint) {
        picture = takeScreenShot(headless::mainWindow());
    } else if (const std::string differs = screenDifference(picture, headless::mainWindow()); !differs.empty()) {
        fail("the picture changed behind the game-over box: " + differs);
    }
}

// Lets a few events happen while the box is open, each followed by the check
// that fits the box, then answers it.
int SoakRun::onBox(const std::string& text, bool ownedByMainWindow)
{
    if (text == gameOverText) {
        ++totals.gamesEnded;
        ++gameOverBoxesOpen;
        const std::string state = boardState(*board);
        ScreenShot picture = takeScreenShot(headless::mainWindow());
        playInsideBox([&] { checkBehindGameOverBox(state, picture); });
        --gameOverBoxesOpen;
        // The new game that follows empties the well and repaints all of it.
        leftOut.clear();
        pieceMayBeBlanked = false;
        newGameSinceCheck = true;
        return IDOK;
    }
    const bool notice = !ownedByMainWindow;  // the autoplayer's notice is the one box without owner
    if (notice) {
        if (noticesOpen > 0) {
            fail("a second no-placement notice opened while one was open");
        }
        if (!board->getAutoPlayer().isSearching()) {
            fail("a notice is open but no search is under way");
        }
        ++noticesOpen;
    }
    // The game goes on behind the help box and the notice: the board and the
    // screen are checked as the box opens and after every event.
    checkAfterEvent();
    playInsideBox([this] { checkAfterEvent(); });
    if (notice) {
        --noticesOpen;
    }
    return IDOK;
}

void SoakRun::playInsideBox(const std::function<void()>& check)
{
    const unsigned events = choose(4).value_or(0);
    for (unsigned event = 0; event < events && !finished(); ++event) {
        performEvent(true);
        check();
    }
}
