#include "replay/player.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "replay/build_identity.h"
#include "replay/checkpoints.h"
#include "replay/journal_clock.h"
#include "replay/journal_reader.h"
#include "replay/journal_text.h"
#include "replay/moment.h"

namespace replay {

namespace {

std::string hex(std::uint32_t digest)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, digest);
    return text;
}

std::string lineText(const Event& event)
{
    return "line " + std::to_string(event.line) + " (" + escaped(eventLine(event)) + ")";
}

// Plays the journal from the layer's handlers, its observer and the clock's tap,
// all of them installed for as long as it lives.
class Player : public headless::RunObserver {
public:
    Player(const Journal& journal, const Pacer& pacer) : journal(journal), pacer(pacer)
    {
        headless::onIdle([this] { onIdle(); });
        headless::onMessageBox([this](const headless::MessageBoxRecord& box) { return onBox(box); });
        headless::observeRun(this);
        tapClock([this](std::time_t) { return clockRead(); });
    }

    ~Player() override
    {
        headless::onIdle(nullptr);
        headless::onMessageBox(nullptr);
        headless::observeRun(nullptr);
        tapClock(nullptr);
    }

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Outcome play()
    {
        const int exitCode = headless::runProgram();
        outcome.facts.exitCode = exitCode;
        if (const Event* next = nextEvent(); next != nullptr) {
            if (next->kind != Event::Kind::end) {
                diverge("the program ended where the journal has " + lineText(*next));
            } else if (next->exitCode != exitCode) {
                diverge("the program ended with " + std::to_string(exitCode) + " where the journal's ends with " +
                        std::to_string(next->exitCode));
            } else {
                played(*next);
                finish(Outcome::Kind::replayed, "replayed to its end at line " + std::to_string(next->line));
            }
        }
        outcome.facts.pieces = checkpoints.pieces();
        outcome.facts.rows = checkpoints.rowsCleared();
        outcome.facts.time = headless::now();
        return outcome;
    }

    // What the program does is checked here as it comes; what the host did is made in the handlers.
    void idleStarted() override
    {
        const Event* next = nextEvent();
        if (next == nullptr) {
            return;
        }
        if (next->kind != Event::Kind::idle) {
            diverge("the program waits for input where the journal has " + lineText(*next));
            return;
        }
        played(*next);
        waiting = next;
    }

    // Its handler comes once the messages waiting as it opened are dispatched,
    // which may open and close boxes of their own first.
    void boxOpened(const headless::MessageBoxRecord& box) override
    {
        openedBoxes.push_back(nullptr);
        const Event* next = nextEvent();
        if (next == nullptr) {
            return;
        }
        const bool owned = box.owner != nullptr && box.owner == headless::mainWindow();
        if (next->kind != Event::Kind::box || next->ownedByMain != owned || next->caption != box.caption ||
            next->text != box.text) {
            diverge("the program opens a box \"" + escaped(box.caption) + "\" \"" + escaped(box.text) +
                    "\" where the journal has " + lineText(*next));
            return;
        }
        played(*next);
        openedBoxes.back() = next;
    }

    void idleEnded() override {}
    void boxAnswered(const headless::MessageBoxRecord&, int) override {}
    void keyPressed(UINT) override {}
    void advanced(int) override {}
    void caughtUp(std::int64_t) override {}
    void windowClosed(HWND) override {}
    void invalidated(HWND, const RECT&) override {}

private:
    void onIdle()
    {
        const Event* idle = std::exchange(waiting, nullptr);
        if (idle == nullptr || !pace(Step{Step::Kind::idle, dueOf(idle->calls), *idle, nullptr})) {
            endRun();
            return;
        }
        for (const Call& call : idle->calls) {
            if (!make(call, *idle)) {
                endRun();
                return;
            }
        }
        if (!headless::idleCallHasEvent()) {
            finish(Outcome::Kind::unreadable,
                   "line " + std::to_string(idle->line) + ": the idle call gives the program nothing to do");
            endRun();
        }
    }

    // The box's calls, each dispatched at once, up to its answer; a box the
    // replay has stopped in is answered at once.
    int onBox(const headless::MessageBoxRecord& box)
    {
        const Event* opened = openedBoxes.back();
        openedBoxes.pop_back();
        if (opened == nullptr || !pace(Step{Step::Kind::boxOpened, headless::now(), *opened, &box})) {
            return IDOK;
        }
        while (const Event* next = nextEvent()) {
            if (next->kind == Event::Kind::answer) {
                if (!pace(Step{Step::Kind::answer, next->at, *next, &box})) {
                    return IDOK;
                }
                played(*next);
                return next->answer;
            }
            if (next->kind != Event::Kind::call) {
                diverge("the journal has " + lineText(*next) + " where the program waits in the box of line " +
                        std::to_string(opened->line));
                return IDOK;
            }
            if (!pace(Step{Step::Kind::call, dueOf(next->calls), *next, &box})) {
                return IDOK;
            }
            played(*next);
            if (!make(next->calls.front(), *next)) {
                return IDOK;
            }
        }
        return IDOK;
    }

    std::time_t clockRead()
    {
        const Event* next = nextEvent();
        if (next == nullptr) {
            return lastSeconds;
        }
        if (next->kind != Event::Kind::seed && next->kind != Event::Kind::clock) {
            diverge("the program reads the clock where the journal has " + lineText(*next));
            return lastSeconds;
        }
        played(*next);
        if (next->kind == Event::Kind::seed) {
            seed = static_cast<std::time_t>(next->seconds);
        }
        lastSeconds = seed + static_cast<std::time_t>(next->kind == Event::Kind::clock ? next->seconds : 0);
        return lastSeconds;
    }

    // The journal's next line once the checkpoint due here is met; null once the
    // replay has stopped, or the journal is used up.
    const Event* nextEvent()
    {
        if (stopped) {
            return nullptr;
        }
        const std::optional<std::uint32_t> digest = checkpoints.look();
        const Event* next = upcoming();
        if (digest.has_value()) {
            if (next == nullptr || next->kind != Event::Kind::check) {
                diverge("the well changes (checkpoint " + hex(*digest) + ") where the journal has " +
                        (next == nullptr ? "no more lines" : lineText(*next)));
                return nullptr;
            }
            if (next->digest != *digest) {
                diverge("checkpoint " + std::to_string(checkpoints.taken()) + " at line " +
                        std::to_string(next->line) + " has " + hex(next->digest) + ", the game " + hex(*digest));
                return nullptr;
            }
            played(*next);
            ++outcome.facts.checkpoints;
            outcome.facts.lastCheckpointLine = next->line;
            next = upcoming();
        } else if (next != nullptr && next->kind == Event::Kind::check) {
            diverge("checkpoint " + std::to_string(checkpoints.taken() + 1) + " at line " +
                    std::to_string(next->line) + ": the journal's well changes there, the game's does not");
            return nullptr;
        }
        if (next == nullptr) {
            finish(Outcome::Kind::cutShort, "the journal ends at line " + std::to_string(journal.lines) +
                                                " without the program's end: cut short, replayed to there");
        }
        return next;
    }

    const Event* upcoming() const
    {
        return cursor < journal.events.size() ? &journal.events[cursor] : nullptr;
    }

    void played(const Event& event)
    {
        ++cursor;
        outcome.facts.lastLine = event.line;
    }

    // The time of the host's last catch-up among the calls, when it made one.
    static std::int64_t dueOf(const std::vector<Call>& calls)
    {
        std::int64_t due = headless::now();
        for (const Call& call : calls) {
            if (call.kind == Call::Kind::catchUp) {
                due = timeOf(call.moment).value_or(due);
            }
        }
        return due;
    }

    bool make(const Call& call, const Event& line)
    {
        const HWND window = call.mainWindow ? headless::mainWindow() : nullptr;
        switch (call.kind) {
        case Call::Kind::key:
            headless::pressKey(call.key);
            return true;
        case Call::Kind::advance:
            headless::advance(call.ms);
            return true;
        case Call::Kind::catchUp:
            if (const std::optional<std::int64_t> time = timeOf(call.moment)) {
                headless::catchUp(*time);
                return true;
            }
            diverge("the journal's " + lineText(line) + " counts from a timer's due time, and no timer runs");
            return false;
        case Call::Kind::close:
            headless::closeWindow(window);
            return true;
        case Call::Kind::invalidate:
            headless::invalidate(window, call.area);
            return true;
        }
        return false;
    }

    bool pace(const Step& step)
    {
        if (!stopped && pacer && !pacer(step)) {
            finish(Outcome::Kind::stopped, "stopped at line " + std::to_string(step.event.line));
        }
        return !stopped;
    }

    // Brings the program to its end from an idle call: no box is open then.
    void endRun()
    {
        if (!headless::closeWindow(headless::mainWindow())) {
            PostQuitMessage(0);
        }
    }

    void diverge(const std::string& what)
    {
        finish(Outcome::Kind::diverged, "the replay went another way at " + std::to_string(headless::now()) +
                                            " ms: " + what);
    }

    void finish(Outcome::Kind kind, const std::string& message)
    {
        if (!stopped) {
            stopped = true;
            outcome.kind = kind;
            outcome.message = message;
        }
    }

    const Journal& journal;
    const Pacer& pacer;
    Checkpoints checkpoints;
    std::size_t cursor = 0;
    std::vector<const Event*> openedBoxes;  // their lines, innermost last; null for one the replay stopped at
    const Event* waiting = nullptr;  // the idle line of the idle call under way
    std::time_t seed = 0;
    std::time_t lastSeconds = 0;
    bool stopped = false;
    Outcome outcome;
};

std::string formatAndBuild(int format, const std::string& build)
{
    return "format " + std::to_string(format) + " of build \"" + escaped(build) + "\"";
}

}  // namespace

int exitStatus(Outcome::Kind kind)
{
    switch (kind) {
    case Outcome::Kind::replayed:
    case Outcome::Kind::cutShort:
    case Outcome::Kind::stopped:
        return exitDone;
    case Outcome::Kind::diverged:
        return exitFailed;
    case Outcome::Kind::refused:
    case Outcome::Kind::unreadable:
        return exitRefused;
    }
    return exitRefused;
}

std::string refusal(const Header& header)
{
    if (header.format == formatVersion && header.build == gameBuild) {
        return "";
    }
    return "this journal is " + formatAndBuild(header.format, header.build) + "; this program plays " +
           formatAndBuild(formatVersion, gameBuild);
}

Outcome replay(const Journal& journal, const Pacer& pacer)
{
    if (std::string refused = refusal(journal.header); !refused.empty()) {
        return Outcome{Outcome::Kind::refused, std::move(refused), {}};
    }
    Player player(journal, pacer);
    return player.play();
}

Outcome replayText(std::string_view text, const Pacer& pacer)
{
    const JournalRead read = readJournal(text);
    if (!read.problem.empty()) {
        return Outcome{Outcome::Kind::unreadable, read.problem, {}};
    }
    return replay(read.journal, pacer);
}

}  // namespace replay
