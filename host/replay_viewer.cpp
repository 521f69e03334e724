/*
 * Plays a journal on a screen while the viewer pauses it, changes its speed, moves about in it or
 * takes the game over. The player calls onStep before each step; it shows and paces the step, or
 * lets it pass unshown while a move's target is set. Commands are read in the waits and, now and
 * then, during a move; handle turns each into what the waiting code does next. A move back cannot
 * undo steps, so run resets the program and plays from the top until the target is reached.
 */
#include "host/replay_viewer.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "host/program_restart.h"

namespace host {

ReplayViewer::ReplayViewer(const replay::Journal& replayed, ViewerScreen& viewerScreen, double speed,
                           std::function<bool(const replay::HandOver&)> playOn)
    : journal(replayed), screen(viewerScreen), clock(viewerScreen.wallNow(), headless::now(), speed),
      takeOver{std::nullopt, std::move(playOn)}
{
    // checkpointsMet searches these lines by halves, so they must rise, as the journal's events
    // do.
    for (const replay::Event& event : journal.events) {
        if (event.kind == replay::Event::Kind::check) {
            checkpointLines.push_back(event.line);
        }
    }
}

replay::Outcome ReplayViewer::run()
{
    for (;;) {
        restartWanted = false;
        const replay::Outcome outcome =
            replay::replay(journal, [this](const replay::Step& step) { return onStep(step); }, &takeOver);
        // A run can end with boxes still on the screen, since those answered during a move or a
        // takeover are not taken away at once.
        closeShownBoxes();
        programBoxes.clear();
        if (!restartWanted) {
            return outcome;
        }
        // The target outlives the restart: the next run passes its steps unpaced until the move
        // lands, and landing sets the clock anew.
        restartProgram();
        here = Place{};
        before = Place{};
    }
}

ViewerState ReplayViewer::where() const
{
    return ViewerState{clock.paused(),   clock.speed(),     here.line,
                       journal.lines,    headless::now(),   checkpointsMet(),
                       static_cast<int>(checkpointLines.size())};
}

// A box the program opens is shown from its step, and taken away at its answer's.
bool ReplayViewer::onStep(const replay::Step& step)
{
    // Shifted before any command is handled, because moveTo and previousCheckpoint judge by this
    // step and the one before.
    before = here;
    here = Place{step.event.line, step.due};
    if (step.kind == replay::Step::Kind::boxOpened) {
        programBoxes.push_back(step.box);
    }
    // Once the viewer takes over, the remaining steps are neither shown nor paced.
    const bool goOn = takingOver || makeStep(step);
    if (step.kind == replay::Step::Kind::answer) {
        programBoxes.pop_back();
        // During a move the screen is left behind; showBoxes makes up the difference on landing.
        if (!target.has_value() && !takingOver) {
            showBoxes();
        }
    }
    return goOn;
}

bool ReplayViewer::makeStep(const replay::Step& step)
{
    if (target.has_value()) {
        if (const std::optional<bool> goOn = move(step)) {
            return *goOn;
        }
    }
    showBoxes();
    screen.show();
    if (const std::int64_t skipped = clock.nextStep(step.due); skipped > 0) {
        screen.sayInPassing(skippedWaiting(skipped, step.event.line));
    }
    tell();
    return waitForStep();
}

// While a move runs, whether the replay goes on past this step; nothing once
// the move lands here, at the first step past its moment, from where the
// replay is shown and paced.
std::optional<bool> ReplayViewer::move(const replay::Step& step)
{
    // Looking at every step would slow a long move, so commands are read only once seekLookMs of
    // wall time has passed.
    if (const std::int64_t wall = screen.wallNow(); wall - lastLook >= seekLookMs) {
        lastLook = wall;
        if (const std::optional<ViewerCommand> command = screen.nextCommand(0)) {
            switch (handle(*command)) {
            case Then::restart:
                restartWanted = true;
                return false;
            case Then::stopHere:
                return false;
            case Then::wait:
            case Then::goOn:
                break;
            }
        }
    }
    // Tested again because the command just handled may have changed the target, or cleared it
    // when the replay already stands at the wanted moment.
    if (target.has_value() && !replay::isPast(*target, step.event.line, step.due)) {
        return true;
    }
    land();
    return std::nullopt;
}

void ReplayViewer::land()
{
    target.reset();
    const std::int64_t wall = screen.wallNow();
    // Without this the clock would count the steps passed unpaced as one gap to wait for. It
    // leaves the pause as it was, so that is settled next.
    clock.restart(wall, headless::now());
    if (pauseOnLanding && !clock.paused()) {
        clock.pause(wall);
    } else if (!pauseOnLanding && clock.paused()) {
        clock.resume(wall);
    }
}

// Until the step is due, or while paused until resumed, a look for the
// viewer's command before anything else; false when the replay is not to
// make the step.
bool ReplayViewer::waitForStep()
{
    bool looked = false;
    for (;;) {
        const std::int64_t sleep = clock.paused() ? waitForCommand : clock.sleepFor(screen.wallNow());
        // A step already due still gets one look first; otherwise a replay at high speed, whose
        // sleeps are all 0, could not be stopped or paused.
        if (looked && sleep == 0) {
            return true;
        }
        const std::optional<ViewerCommand> command =
            screen.nextCommand(static_cast<int>(std::min<std::int64_t>(sleep, INT_MAX)));
        looked = true;
        // Nothing came, or nothing that is a command: the sleep is worked out again, so only the
        // rest is waited.
        if (!command.has_value()) {
            continue;
        }
        switch (handle(*command)) {
        case Then::wait:
            tell();
            continue;
        case Then::goOn:
            return true;
        case Then::stopHere:
            return false;
        case Then::restart:
            restartWanted = true;
            return false;
        }
    }
}

ReplayViewer::Then ReplayViewer::handle(const ViewerCommand& command)
{
    const std::int64_t wall = screen.wallNow();
    switch (command.kind) {
    case ViewerCommand::Kind::pauseOrResume:
        // The clock is not pacing during a move, so the command changes how the move will end.
        if (target.has_value()) {
            pauseOnLanding = !pauseOnLanding;
        } else {
            clock.paused() ? clock.resume(wall) : clock.pause(wall);
        }
        return Then::wait;
    case ViewerCommand::Kind::faster:
        // From speed 1 the tenth doubling gives 1000, not 1024.
        clock.setSpeed(std::min(clock.speed() * 2, fastestReplay), wall);
        return Then::wait;
    case ViewerCommand::Kind::slower:
        clock.setSpeed(std::max(clock.speed() / 2, slowestReplay), wall);
        return Then::wait;
    case ViewerCommand::Kind::nextCheckpoint: {
        const auto met = static_cast<std::size_t>(checkpointsMet());
        // The checkpoint at index met is the first not yet passed, so when all are met there is
        // none to move to.
        if (met == checkpointLines.size()) {
            return Then::wait;
        }
        return moveTo(replay::Position{replay::Position::Kind::line, checkpointLines[met]}, true);
    }
    case ViewerCommand::Kind::previousCheckpoint:
        return previousCheckpoint();
    case ViewerCommand::Kind::start:
        return moveTo(replay::Position{replay::Position::Kind::line, 0}, true);
    case ViewerCommand::Kind::goTo:
        // A move to a moment keeps the pause as it is, or as the move under way would have left
        // it.
        return moveTo(command.moment, target.has_value() ? pauseOnLanding : clock.paused());
    case ViewerCommand::Kind::playFromHere:
        if (!takeOver.playOn) {
            return Then::wait;
        }
        // One line back, so that this step itself is the first past the moment and not already
        // made.
        takeOver.moment = replay::Position{replay::Position::Kind::line, here.line - 1};
        takingOver = true;
        return Then::goOn;
    case ViewerCommand::Kind::stop:
        return Then::stopHere;
    }
    return Then::wait;
}

// Where the replay stands is the first step past the moment when the step
// before was not: then it stays, else it moves ahead or back.
ReplayViewer::Then ReplayViewer::moveTo(const replay::Position& moment, bool pause)
{
    pauseOnLanding = pause;
    const bool herePast = replay::isPast(moment, here.line, here.due);
    if (herePast && !replay::isPast(moment, before.line, before.due)) {
        target.reset();
        if (pause && !clock.paused()) {
            clock.pause(screen.wallNow());
        }
        return Then::wait;
    }
    target = moment;
    return herePast ? Then::restart : Then::goOn;
}

// Standing just after a checkpoint, the one before it; else the last one met.
ReplayViewer::Then ReplayViewer::previousCheckpoint()
{
    int wanted = checkpointsMet();
    if (wanted > 0 && before.line < checkpointLines[static_cast<std::size_t>(wanted - 1)]) {
        --wanted;
    }
    const int line = wanted == 0 ? 0 : checkpointLines[static_cast<std::size_t>(wanted - 1)];
    return moveTo(replay::Position{replay::Position::Kind::line, line}, true);
}

int ReplayViewer::checkpointsMet() const
{
    // Counts the checkpoints on lines before this step's; one on the same line is not met yet.
    return static_cast<int>(std::lower_bound(checkpointLines.begin(), checkpointLines.end(), here.line) -
                            checkpointLines.begin());
}

// The program's open boxes on the screen, as many as they are and in order.
void ReplayViewer::showBoxes()
{
    // Boxes close innermost first, so the outer ones both lists share stay open. With A and B
    // shown and A and C open in the program, B is closed and C opened.
    std::size_t common = 0;
    while (common < shownBoxes.size() && common < programBoxes.size() &&
           shownBoxes[common] == programBoxes[common]) {
        ++common;
    }
    while (shownBoxes.size() > common) {
        screen.closeBox();
        shownBoxes.pop_back();
    }
    for (std::size_t index = common; index < programBoxes.size(); ++index) {
        screen.openBox(*programBoxes[index]);
        shownBoxes.push_back(programBoxes[index]);
    }
}

void ReplayViewer::closeShownBoxes()
{
    while (!shownBoxes.empty()) {
        screen.closeBox();
        shownBoxes.pop_back();
    }
}

void ReplayViewer::tell()
{
    screen.showWhere(where());
}

}  // namespace host
