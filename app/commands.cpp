/*
 * Turns key presses and timer ticks into calls on the one board. A key is tried as a move first,
 * then as a command; a tick either steps the piece down or plays one advice, depending on
 * autoMode. The commands also share the pause flag and the auto interval, and they control the
 * pace by setting or killing the single game timer.
 */
#include "app/commands.h"

#include "app/carry_out_advice.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "game/board.h"

bool autoMode = false;
bool paused = false;
int autoInterval = startAutoInterval;

namespace {

// SetTimer with an id the window already uses replaces that timer, so a new interval needs no
// KillTimer first.
void startTimer(HWND window, int interval)
{
    SetTimer(window, gameTimer, static_cast<UINT>(interval), nullptr);
}

int modeInterval()
{
    return autoMode ? autoInterval : manualInterval;
}

// The move keys: letters are their upper-case codes whatever the shift state.
bool moveKey(WPARAM key)
{
    switch (key) {
    case 'S':
        board->moveLeft();
        return true;
    case 'F':
        board->moveRight();
        return true;
    case 'O':
        board->stepDown(false);
        return true;
    case 'I':
        board->drop();
        return true;
    case 'U':
        board->rotate(true);
        return true;
    case 'Y':
        board->rotate(false);
        return true;
    default:
        return false;
    }
}

void togglePause(HWND window)
{
    if (paused) {
        startTimer(window, modeInterval());
    } else {
        KillTimer(window, gameTimer);
    }
    paused = !paused;
}

void slowDown(HWND window)
{
    // From 490 one step reaches 500, where the key stops having an effect.
    if (autoInterval < longestAutoInterval) {
        autoInterval += autoIntervalStep;
        startTimer(window, autoInterval);
    }
}

void speedUp(HWND window)
{
    // Stops at zero instead of going negative: 20 becomes 10, and 10 becomes 0.
    autoInterval = autoInterval > autoIntervalStep ? autoInterval - autoIntervalStep : 0;
    startTimer(window, autoInterval);
}

void newGame(HWND window)
{
    board->reset();
    startTimer(window, modeInterval());
    // Cleared along with the restarted timer; left set, the next Pause key would start the timer
    // instead of stopping it.
    paused = false;
}

void toggleAutoMode(HWND window)
{
    autoMode = !autoMode;
    startTimer(window, modeInterval());
}

// One autoplayer move. No answer comes while an earlier request's notice is
// still open.
void playAdvice(AdviceForm form)
{
    if (const std::optional<Advice> advice = board->advise()) {
        carryOutAdvice(*board, *advice, form);
    }
}

void commandKey(HWND window, WPARAM key)
{
    switch (key) {
    case VK_PAUSE:
        togglePause(window);
        break;
    case VK_PRIOR:
        slowDown(window);
        break;
    case VK_NEXT:
        speedUp(window);
        break;
    case VK_INSERT:
        board->addRow(1);
        break;
    case VK_DELETE:
        board->removeRow(board->getRows() - 1);
        break;
    case VK_F1:
        MessageBoxA(window, helpText, helpCaption, MB_OK);
        break;
    case VK_F2:
        newGame(window);
        break;
    case VK_F3:
        toggleAutoMode(window);
        break;
    case VK_F4:
        playAdvice(AdviceForm::singleStep);
        break;
    default:
        break;
    }
}

}  // namespace

void onKeyDown(HWND window, WPARAM key)
{
    // While paused, a move key falls through to commandKey, whose default case ignores it.
    if (!paused && moveKey(key)) {
        return;
    }
    commandKey(window, key);
}

void onTimer(HWND)
{
    // While the game-over box is open the game stands still, whatever the pause
    // state was when the game ended.
    if (board->isEndingGame()) {
        return;
    }
    if (autoMode) {
        playAdvice(AdviceForm::tick);
    } else {
        board->stepDown(false);
    }
}
