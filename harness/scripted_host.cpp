/*
 * Drives the headless program from its idle calls and message boxes. Both handlers weigh the
 * hand's pending press against the timer's wake and carry out the earlier, moving the virtual
 * clock to it. The pending press and the wake outlast a call, so a key planned in an idle call may
 * be pressed inside a box. The registered handlers hold this object's address, so it must outlive
 * the run it drives.
 */
#include "harness/scripted_host.h"

#include <utility>

ScriptedHost::ScriptedHost(Hand scriptedHand, std::uint32_t seed) : hand(std::move(scriptedHand)), lateness(seed)
{
    headless::onIdle([this] { onIdle(); });
    headless::onMessageBox([this](const headless::MessageBoxRecord& box) { return onBox(box); });
}

ScriptedHost::~ScriptedHost()
{
    headless::onIdle(nullptr);
    headless::onMessageBox(nullptr);
}

void ScriptedHost::onWait(std::function<void()> lookAtScreen)
{
    look = std::move(lookAtScreen);
}

void ScriptedHost::stop()
{
    stopped = true;
}

void ScriptedHost::onIdle()
{
    if (look) {
        look();
    }
    const std::optional<Press>& press = pending();
    const bool keyComing = press.has_value() && press->key != 0;
    const std::optional<std::int64_t> timer = wakeForTimer();
    // With no timer running and no key coming, nothing would ever happen.
    if (stopped || handDone || (!keyComing && !timer.has_value())) {
        headless::closeWindow(headless::mainWindow());
    } else if (keyComing && (!timer.has_value() || press->at <= *timer)) {
        this->press();
    } else {
        headless::catchUp(*timer);
    }
}

// The platform's box answers IDOK however an OK-only box is answered.
int ScriptedHost::onBox(const headless::MessageBoxRecord& box)
{
    if (look) {
        look();
    }
    const std::int64_t answerAt = headless::now() + boxAnswerMs;
    for (;;) {
        const std::optional<Press>& press = pending();
        const std::optional<std::int64_t> timer = wakeForTimer();
        const std::int64_t soonest = timer.value_or(answerAt) < answerAt ? *timer : answerAt;
        // Here a tie goes to the tick or the answer, and a press not made before the answer stays
        // pending.
        if (press.has_value() && press->key != 0 && press->at < soonest) {
            this->press();
        } else if (soonest < answerAt) {
            headless::catchUp(soonest);
        } else {
            if (box.owner != nullptr && box.owner == headless::mainWindow()) {
                headless::pressKey(VK_RETURN);
            }
            headless::catchUp(answerAt);
            return IDOK;
        }
    }
}

const std::optional<Press>& ScriptedHost::pending()
{
    if (next.has_value() && next->key == 0 && next->at <= headless::now()) {
        next.reset();
    }
    if (!next.has_value() && !handDone) {
        next = hand(headless::now());
        // Once the hand returns nothing it is not asked again.
        handDone = !next.has_value();
    }
    return next;
}

std::optional<std::int64_t> ScriptedHost::wakeForTimer()
{
    const std::optional<std::int64_t> due = headless::nextTimerDue();
    if (!due.has_value()) {
        return std::nullopt;
    }
    // Lateness is drawn once for each new due time, so repeated calls agree: due 1000 with
    // lateness 2 stays 1002.
    if (*due != wakeDue) {
        wakeDue = *due;
        wake = *due + static_cast<std::int64_t>(lateness() % (mostLateMs + 1));
    }
    return wake;
}

void ScriptedHost::press()
{
    // Emptied before the key is pressed: inside a box pressKey dispatches at once and may re-enter
    // these handlers, which must not find the same press again.
    const Press made = *std::exchange(next, std::nullopt);
    headless::pressKey(made.key);
    headless::catchUp(made.at);
}
