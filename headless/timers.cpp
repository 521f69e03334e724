/*
 * Keeps a virtual millisecond clock and the window timers measured against it. Nothing here fires
 * by itself: a caller moves the clock, then takes the due messages, and each take sets that
 * timer's next due time. Stopped timers stay in the table, so tests can still read their last
 * settings and how often they were started.
 */
#include "headless/timers.h"

#include <algorithm>
#include <map>
#include <utility>

#include "headless/control.h"
#include "headless/handle_values.h"
#include "headless/window_table.h"

namespace headless::layer {

namespace {

// Shorter intervals run at this one (USER_TIMER_MINIMUM).
constexpr UINT shortestInterval = 10;

struct Timer {
    bool running = false;
    UINT interval = 0;
    // The interval that due times are counted with; interval keeps what the program asked for, so
    // 3 is reported as 3 but runs as 10.
    UINT effectiveInterval = 0;
    std::int64_t nextDue = 0;
    // Counts every successful SetTimer for this key, also across KillTimer, since the entry is not
    // erased.
    int starts = 0;
    TIMERPROC callback = nullptr;
};

using TimerKey = std::pair<std::uintptr_t, UINT_PTR>;

std::map<TimerKey, Timer>& timers()
{
    static std::map<TimerKey, Timer> table;
    return table;
}

std::int64_t currentTime = 0;

// The running timer due soonest; among equals the one of the earliest window and lowest id.
std::map<TimerKey, Timer>::iterator earliestTimer()
{
    auto earliest = timers().end();
    for (auto entry = timers().begin(); entry != timers().end(); ++entry) {
        // The strict comparison keeps the first of equals, and the map is ordered by window value,
        // then id.
        if (entry->second.running && (earliest == timers().end() || entry->second.nextDue < earliest->second.nextDue)) {
            earliest = entry;
        }
    }
    return earliest;
}

}  // namespace

bool takeTimerMessage(MSG& message)
{
    const auto earliest = earliestTimer();
    if (earliest == timers().end() || earliest->second.nextDue > currentTime) {
        return false;
    }
    Timer& timer = earliest->second;
    // Counting from the clock and not from the old due time drops missed ticks: an interval of 50
    // due at 50 but taken at 230 gives one message and is next due at 280.
    timer.nextDue = currentTime + timer.effectiveInterval;
    message = MSG{handleFrom<HWND>(earliest->first.first), WM_TIMER, earliest->first.second,
                  reinterpret_cast<LPARAM>(timer.callback), static_cast<DWORD>(currentTime), POINT{0, 0}};
    return true;
}

bool timerDueNow()
{
    const auto earliest = earliestTimer();
    return earliest != timers().end() && earliest->second.nextDue <= currentTime;
}

// The caller must take the due messages between steps. With an overdue timer left in place the
// clock stays put and the answer is still true, so a loop would not end. From 0 towards 100 with
// an interval of 55, the steps are 55 and 100, then false.
bool stepClockTowards(std::int64_t target)
{
    if (currentTime >= target) {
        return false;
    }
    const auto earliest = earliestTimer();
    const bool dueFirst = earliest != timers().end() && earliest->second.nextDue < target;
    // An overdue timer's due time lies behind the clock; max keeps it from turning time back.
    currentTime = dueFirst ? std::max(currentTime, earliest->second.nextDue) : target;
    return true;
}

void jumpClockTo(std::int64_t time)
{
    currentTime = std::max(currentTime, time);
}

void stopTimersOf(HWND window)
{
    for (auto& [key, timer] : timers()) {
        if (key.first == valueOf(window)) {
            timer.running = false;
        }
    }
}

void clearTimers()
{
    timers().clear();
    // Due times are points on this clock, so the table and the clock are cleared together.
    currentTime = 0;
}

}  // namespace headless::layer

namespace headless {

std::int64_t now()
{
    return layer::currentTime;
}

// The time may already be at or behind now() when a timer is due but not yet taken. Stopped timers
// are passed over.
std::optional<std::int64_t> nextTimerDue()
{
    const auto earliest = layer::earliestTimer();
    if (earliest == layer::timers().end()) {
        return std::nullopt;
    }
    return earliest->second.nextDue;
}

TimerInfo timer(HWND window, UINT_PTR id)
{
    const auto found = layer::timers().find({layer::valueOf(window), id});
    if (found == layer::timers().end()) {
        return TimerInfo{false, 0, 0, 0};
    }
    const layer::Timer& entry = found->second;
    return TimerInfo{entry.running, entry.interval, entry.nextDue, entry.starts};
}

}  // namespace headless

using namespace headless::layer;

extern "C" {

// Only window timers: a timer needs an existing window. Setting a running
// timer again replaces its interval and starts its count afresh.
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC callback)
{
    if (findWindow(window) == nullptr) {
        return 0;
    }
    Timer& timer = timers()[{valueOf(window), id}];
    timer.running = true;
    timer.interval = interval;
    timer.effectiveInterval = interval < shortestInterval ? shortestInterval : interval;
    timer.nextDue = currentTime + timer.effectiveInterval;
    timer.callback = callback;
    ++timer.starts;
    // Zero would mean failure, so a timer with id 0 answers 1; its key and its messages still
    // carry 0.
    return id == 0 ? 1 : id;
}

// A timer that is already stopped counts as not found, so a second call answers FALSE.
BOOL WINAPI KillTimer(HWND window, UINT_PTR id)
{
    const auto found = timers().find({valueOf(window), id});
    if (found == timers().end() || !found->second.running) {
        return FALSE;
    }
    found->second.running = false;
    return TRUE;
}

}  // extern "C"

