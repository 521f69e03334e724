/*
 * Turns a test script's actions into events for the program's message loop. Inside the idle
 * handler, clock advances pile up in runUntil and key or close messages are only posted; in the
 * other mode the same calls dispatch before they return. askScriptForEvent switches between the
 * two around the handler and then insists that an event came of it. The mode, the target time, the
 * handler and the observer are shared by both namespaces.
 */
#include "headless/run_control.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "headless/control.h"
#include "headless/message_boxes.h"
#include "headless/message_queue.h"
#include "headless/timers.h"
#include "headless/window_table.h"

namespace headless::layer {

namespace {

ScriptMode mode = ScriptMode::dispatching;
std::int64_t runUntil = 0;
headless::RunObserver* observer = nullptr;

std::function<void()>& idleHandler()
{
    static std::function<void()> handler;
    return handler;
}

[[noreturn]] void endRunThatWouldWaitForever(const char* why)
{
    std::fprintf(stderr,
                 "headless: GetMessageA has nothing to return at %lld ms and %s; the program would wait forever. "
                 "A test that runs a message loop must script it with headless::onIdle, and each idle call "
                 "must press a key, advance the clock, close a window or invalidate one.\n",
                 static_cast<long long>(now()), why);
    std::abort();
}

// Lets the clock run to target, dispatching each timer message at its due time.
void runClockTo(std::int64_t target)
{
    // Messages already waiting go out at the old time, before the clock moves.
    dispatchWaitingMessages();
    while (stepClockTowards(target)) {
        dispatchWaitingMessages();
    }
}

void deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    postMessage(window, message, wParam, lParam);
    if (mode != ScriptMode::idle) {
        dispatchWaitingMessages();
    }
}

bool eventGiven()
{
    // The comparison is strict, so advance(0) alone does not count as an event.
    return anythingToTake() || runUntil > now();
}

}  // namespace

ScriptMode enterScriptMode(ScriptMode newMode)
{
    return std::exchange(mode, newMode);
}

std::int64_t idleTarget()
{
    return runUntil;
}

void askScriptForEvent()
{
    // A copy is called, so a handler may replace itself through onIdle without destroying the
    // function that is running.
    const std::function<void()> handler = idleHandler();
    if (!handler) {
        endRunThatWouldWaitForever("no onIdle handler is set");
    }
    // An old target may lie behind the clock. Raising it to now means that only time added by this
    // handler call can make eventGiven true.
    runUntil = std::max(runUntil, now());
    const ScriptMode before = enterScriptMode(ScriptMode::idle);
    if (observer != nullptr) {
        observer->idleStarted();
    }
    handler();
    if (observer != nullptr) {
        observer->idleEnded();
    }
    // The mode must be back before the loop goes on, or later calls from box handlers or window
    // procedures would post instead of dispatching.
    enterScriptMode(before);
    if (!eventGiven()) {
        endRunThatWouldWaitForever("the onIdle handler produced no event");
    }
}

headless::RunObserver* runObserver()
{
    return observer;
}

void clearRunControl()
{
    mode = ScriptMode::dispatching;
    runUntil = 0;
    idleHandler() = nullptr;
    observer = nullptr;
}

}  // namespace headless::layer

namespace headless {

void advance(int ms)
{
    if (ms < 0) {
        std::fprintf(stderr, "headless::advance(%d): time cannot run backwards; the clock stays\n", ms);
        ms = 0;
    }
    if (layer::observer != nullptr) {
        layer::observer->advanced(ms);
    }
    if (layer::mode == layer::ScriptMode::idle) {
        // Calls within one idle handler add up: at 500 ms, advance(100) and advance(50) give a
        // target of 650, while now() still reads 500.
        layer::runUntil = std::max(layer::runUntil, now()) + ms;
        return;
    }
    layer::runClockTo(now() + ms);
}

// The ticks come from takeTimerMessage, which counts each timer's next due time
// from the clock as it stands, so a jump brings each overdue timer once.
void catchUp(std::int64_t time)
{
    if (layer::observer != nullptr) {
        layer::observer->caughtUp(time);
    }
    layer::jumpClockTo(time);
    // Unlike advance, the jump moves the clock at once even in idle mode; only the dispatching is
    // left to the loop.
    if (layer::mode != layer::ScriptMode::idle) {
        layer::dispatchWaitingMessages();
    }
}

// A box that disables the main window takes the key; otherwise the main window does.
bool pressKey(UINT virtualKey)
{
    if (layer::observer != nullptr) {
        layer::observer->keyPressed(virtualKey);
    }
    const HWND main = mainWindow();
    if (layer::findWindow(main) == nullptr) {
        return false;
    }
    if (!layer::giveKeyToBox(virtualKey)) {
        // The 1 in lParam is a repeat count of one key press.
        layer::deliver(main, WM_KEYDOWN, virtualKey, 1);
    }
    return true;
}

// True means that WM_CLOSE was dispatched or posted, not that the window is gone: its procedure
// may ignore the message. A window disabled by at least one box refuses, as a user could not reach
// it.
bool closeWindow(HWND window)
{
    if (layer::observer != nullptr) {
        layer::observer->windowClosed(window);
    }
    const layer::Window* target = layer::findWindow(window);
    if (target == nullptr || target->disabledBy > 0) {
        return false;
    }
    layer::deliver(window, WM_CLOSE, 0, 0);
    return true;
}

void onIdle(std::function<void()> handler)
{
    layer::idleHandler() = std::move(handler);
}

// The observer is not owned. It must outlive its use here, until null or another one is set or
// clearRunControl runs.
void observeRun(RunObserver* observer)
{
    layer::observer = observer;
}

bool idleCallHasEvent()
{
    return layer::eventGiven();
}

}  // namespace headless
