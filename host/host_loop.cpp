/*
 * Feeds a host's keys, pad buttons and wall time to the layer through the two handlers set up in
 * the constructor. The idle handler shows the screen and waits until the layer has something to
 * do; the box handler runs its own wait until the box is answered or the game is ending. Both
 * share one wait step, the held keys, the ending flag and the stack of open boxes.
 */
#include "host/host_loop.h"

#include "host/box_keys.h"

namespace host {

namespace {

std::optional<LayerClock> clockFor(HostLoop::Clock clock, GameScreen& screen)
{
    if (clock == HostLoop::Clock::scripted) {
        return std::nullopt;
    }
    return LayerClock(screen.wallNow());
}

}  // namespace

HostLoop::HostLoop(GameScreen& gameScreen, Clock layerClock)
    : screen(gameScreen),
      clock(clockFor(layerClock, gameScreen)),
      handlers([this] { onIdle(); }, [this](const headless::MessageBoxRecord& box) { return onMessageBox(box); })
{
}

// The innermost box decides: with owners stacked as true, false, an answering key goes to the
// screen, and false says the layer got no event.
bool HostLoop::press(const KeyPress& press)
{
    if (press.kind == KeyPress::Kind::keyDown && !boxesOwned.empty() && !boxesOwned.back() &&
        answersBox(press.virtualKey)) {
        screen.answerBox();
        return false;
    }
    return sendToLayer(press);
}

bool HostLoop::hold(UINT virtualKey)
{
    held.press(virtualKey, heldKeysNow());
    return press(keyPress(virtualKey, false, false));
}

void HostLoop::letGo(UINT virtualKey)
{
    held.release(virtualKey);
}

void HostLoop::letGoOfAll()
{
    held.releaseAll();
}

bool HostLoop::padButton(PadButton button, bool pressed)
{
    const UINT virtualKey = padKey(button, !boxesOwned.empty());
    if (!pressed) {
        letGo(virtualKey);
        return false;
    }
    return padButtonRepeats(button) ? hold(virtualKey) : press(keyPress(virtualKey, false, false));
}

// With a box open this only sets the flag: the box's loop then ends, and the next idle call closes
// the window.
bool HostLoop::endGame()
{
    ending = true;
    return boxesOwned.empty() && headless::closeWindow(headless::mainWindow());
}

bool HostLoop::endingGame() const
{
    return ending;
}

void HostLoop::onIdle()
{
    screen.show();
    if (ending && headless::closeWindow(headless::mainWindow())) {
        return;
    }
    // Returning without an event would make the layer end the process, so a wait that yields
    // nothing is repeated.
    while (!waitForSomething()) {
    }
}

// The platform's box answers IDOK however an OK-only box is answered.
int HostLoop::onMessageBox(const headless::MessageBoxRecord& record)
{
    screen.openBox(record);
    boxesOwned.push_back(ownedByMainWindow(record));
    BoxKeys keys(record);
    while (!ending && !screen.boxAnswered() && !keys.answerArrived()) {
        screen.show();
        waitForSomething();
    }
    // Answered in its own window, the box has given the layer nothing, and
    // with no timer running its clock stands where the box opened: it is
    // answered at the wall clock's time, as a journal keeps it.
    catchUp();
    boxesOwned.pop_back();
    screen.closeBox();
    return IDOK;
}

// False means the layer was given nothing, and its clock is then left alone.
bool HostLoop::waitForSomething()
{
    if (!timerDue() && !sendRepeats()) {
        const bool eventCame = screen.waitForEvent(sleepFor());
        if (!((eventCame ? screen.handleEvent() : timerDue()) || sendRepeats())) {
            return false;
        }
    }
    catchUp();
    return true;
}

bool HostLoop::timerDue()
{
    return clock.has_value() && clock->timerDue(screen.wallNow());
}

bool HostLoop::sendRepeats()
{
    bool sent = false;
    for (const UINT virtualKey : held.takeRepeats(heldKeysNow())) {
        // The press stands before the "or", so a key already sent does not keep the later ones
        // from being sent.
        sent = press(keyPress(virtualKey, false, false)) || sent;
    }
    return sent;
}

std::optional<std::int64_t> HostLoop::sleepFor()
{
    if (!clock.has_value()) {
        return std::nullopt;
    }
    const std::int64_t wall = screen.wallNow();
    return shortestSleep({clock->sleepFor(wall), held.sleepFor(wall)});
}

void HostLoop::catchUp()
{
    if (clock.has_value()) {
        clock->catchUp(screen.wallNow());
    }
}

// A scripted run has no wall clock to follow, so its repeats come due on the layer's virtual time.
std::int64_t HostLoop::heldKeysNow()
{
    return clock.has_value() ? screen.wallNow() : headless::now();
}

}  // namespace host
