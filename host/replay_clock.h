// A replay's pace on a host's wall clock: the journal's time runs `speed`
// times as fast as the wall clock, except that no gap between two steps of the
// journal is waited longer than longestReplayGapMs of the journal's time (then
// divided by the speed). A game paused for an hour, or a machine asleep for
// years, replays in a few seconds; its times stay as the journal has them, and
// only the pace shortens. A host that is late (its screen slower than the
// speed asks) makes the steps due at once, until the journal's time is back
// where the wall clock stands.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The speeds a replay can be shown at, as times the pace it was played at.
inline constexpr double slowestReplay = 0.01;
inline constexpr double fastestReplay = 1000;

// The longest a replay waits for one step, in the journal's milliseconds:
// longer than any tick of the game (its slowest is 500 ms), so that only the
// waits no play makes are shortened: a pause, a box left open, a machine asleep.
inline constexpr std::int64_t longestReplayGapMs = 3000;

class ReplayClock {
public:
    // The journal's time reads journalNow at the wall clock's wallNow.
    ReplayClock(std::int64_t wallNow, std::int64_t journalNow, double speed);

    // The next step is due at `due` of the journal's time: answers the
    // milliseconds of its gap from the step before that are not waited, 0
    // for none.
    std::int64_t nextStep(std::int64_t due);
    // How long the host may sleep before the step comes, 0 when it has.
    std::int64_t sleepFor(std::int64_t wallNow) const;

    double speed() const { return pace; }
    // From now on at this speed, the journal's time going on from where it stands.
    void setSpeed(double speed, std::int64_t wallNow);
    // The journal's time stands still from now until resume, not past the step.
    void pause(std::int64_t wallNow);
    void resume(std::int64_t wallNow);
    bool paused() const { return isPaused; }
    // The replay goes on from a step reached unpaced, due at journalNow: the
    // next gap is counted from there.
    void restart(std::int64_t wallNow, std::int64_t journalNow);

private:
    // The journal's time, less what was skipped, at the wall clock's reading.
    double pacedTime(std::int64_t wallNow) const;
    void anchor(std::int64_t wallNow, double pacedNow);

    std::int64_t wallAnchor;
    double pacedAnchor;        // the paced time at wallAnchor
    double pace;
    std::int64_t lastDue;      // the journal's time of the step before
    std::int64_t skipped = 0;  // the journal's milliseconds not waited, so far
    std::int64_t target;       // the paced time the next step comes at
    bool isPaused = false;
};

// "41 min": how long a wait was, for a person, to the unit that suits it.
std::string waitText(std::int64_t ms);
// What a replay says in passing of a gap it shortened by this many
// milliseconds at this line: "skipped 41 min of waiting at line 523".
std::string skippedWaiting(std::int64_t ms, int line);

}  // namespace host
