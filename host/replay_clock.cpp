/*
 * Paces a replay along a line from an anchor, a wall reading paired with a paced time, whose slope
 * is the speed. Each change of speed or pause sets a new anchor, so the paced time never jumps.
 * nextStep sets the target that sleepFor turns into a wall time; sleepFor takes no account of a
 * pause, so callers must ask paused() first.
 */
#include "host/replay_clock.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {

ReplayClock::ReplayClock(std::int64_t wallNow, std::int64_t journalNow, double speed)
    : wallAnchor(wallNow), pacedAnchor(static_cast<double>(journalNow)), pace(speed), lastDue(journalNow),
      target(journalNow)
{
}

std::int64_t ReplayClock::nextStep(std::int64_t due)
{
    // After a step due at 1000, one due at 10000 has a gap of 9000: 6000 go unwaited, and with
    // nothing skipped before, the target is 4000.
    const std::int64_t notWaited = std::max<std::int64_t>(due - lastDue - longestReplayGapMs, 0);
    skipped += notWaited;
    lastDue = std::max(lastDue, due);
    target = due - skipped;
    return notWaited;
}

// Rounded up, so that a sleep until the step never ends before it has come.
std::int64_t ReplayClock::sleepFor(std::int64_t wallNow) const
{
    const auto wallThen =
        wallAnchor + static_cast<std::int64_t>(std::ceil((static_cast<double>(target) - pacedAnchor) / pace));
    return std::max<std::int64_t>(wallThen - wallNow, 0);
}

void ReplayClock::setSpeed(double speed, std::int64_t wallNow)
{
    // On a late host the paced time may have run past the target; the surplus is dropped here.
    anchor(wallNow, std::min(pacedTime(wallNow), static_cast<double>(target)));
    pace = speed;
}

void ReplayClock::pause(std::int64_t wallNow)
{
    anchor(wallNow, std::min(pacedTime(wallNow), static_cast<double>(target)));
    isPaused = true;
}

void ReplayClock::resume(std::int64_t wallNow)
{
    // Only the wall reading moves, so the time spent paused does not count.
    anchor(wallNow, pacedAnchor);
    isPaused = false;
}

void ReplayClock::restart(std::int64_t wallNow, std::int64_t journalNow)
{
    lastDue = journalNow;
    skipped = 0;
    target = journalNow;
    anchor(wallNow, static_cast<double>(journalNow));
}

double ReplayClock::pacedTime(std::int64_t wallNow) const
{
    return isPaused ? pacedAnchor : pacedAnchor + static_cast<double>(wallNow - wallAnchor) * pace;
}

void ReplayClock::anchor(std::int64_t wallNow, double pacedNow)
{
    wallAnchor = wallNow;
    pacedAnchor = pacedNow;
}

std::string waitText(std::int64_t ms)
{
    struct Unit {
        const char* name;
        double ms;
    };
    // Each unit until the wait is two of the next.
    constexpr std::array<Unit, 5> units{{
        {"s", 1e3},
        {"min", 60e3},
        {"h", 3600e3},
        {"days", 86400e3},
        {"years", 365.25 * 86400e3},
    }};
    std::size_t unit = 0;
    // 90000 ms is under two minutes and stays "90 s"; 150000 ms is 2.5 minutes and rounds to "3
    // min".
    while (unit + 1 < units.size() && static_cast<double>(ms) >= 2 * units[unit + 1].ms) {
        ++unit;
    }
    const auto count = std::max<long long>(std::llround(static_cast<double>(ms) / units[unit].ms), 1);
    return std::to_string(count) + " " + units[unit].name;
}

std::string skippedWaiting(std::int64_t ms, int line)
{
    return "skipped " + waitText(ms) + " of waiting at line " + std::to_string(line);
}

}  // namespace host
