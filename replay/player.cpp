#include "replay/player.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "replay/box_buttons.h"
#include "replay/build_identity.h"
#include "replay/checkpoints.h"
#include "replay/journal_clock.h"
#include "replay/journal_reader.h"
#include "replay/journal_text.h"
#include "replay/moment.h"

namespace replay {

namespace {

// A message quotes a box's caption or text only when it is no longer than this, escaped.
constexpr std::size_t longestQuoted = 40;

std::string hex(std::uint32_t digest)
{
    // Eight digits and the closing null: 0x1a2b gives 00001a2b.
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, digest);
    return text;
}

std::string ms(std::int64_t time)
{
    return std::to_string(time) + " ms";
}

// What a line is, in a message that says what the journal has where the program does another thing.
std::string kindOf(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::seed:
        return "the seed";
    case Event::Kind::clock:
        return "a read of the clock";
    case Event::Kind::check:
        return "a checkpoint";
    case Event::Kind::idle:
        return "an idle call";
    case Event::Kind::call:
        return "a call in a box";
    case Event::Kind::box:
        return "a box";
    case Event::Kind::answer:
        return "an answer";
    case Event::Kind::end:
        return "the end";
    }
    return "a line";
}

// How a box's caption or text differs from the journal's: "" when it does
// not; the two quoted only when both are short.
std::string textDifference(const char* what, const std::string& program, const std::string& journal)
{
    if (program == journal) {
        return "";
    }
    const std::string said = "the box's " + std::string(what) + " is not the journal's";
    const std::string ours = escaped(program);
    const std::string theirs = escaped(journal);
    if (ours.size() > longestQuoted || theirs.size() > longestQuoted) {
        return said;
    }
    return said + ": \"" + ours + "\" where the journal has \"" + theirs + "\"";
}

std::string ownerName(bool ownedByMain)
{
    return ownedByMain ? "the main window" : "none";
}

// Plays the journal from the layer's handlers, its observer and the clock's tap,
// all of them installed for as long as it lives, or until it hands the program over.
class Player : public headless::RunObserver {
public:
    Player(const Journal& journal, const Pacer& pacer, TakeOver* takeOver)
        : journal(journal), pacer(pacer), takeOver(takeOver)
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

    // The installed handlers hold this object's address, so a copy would leave them pointing at
    // the first one.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Outcome play()
    {
        const int exitCode = headless::runProgram();
        outcome.facts.exitCode = exitCode;
        if (handedOver) {
            return outcome;
        }
        if (const Event* next = nextEvent(); next != nullptr) {
            if (next->kind != Event::Kind::end) {
                diverge(next, "the program ends where the journal has " + kindOf(*next));
            } else if (next->exitCode != exitCode) {
                diverge(next, "the program ends with " + std::to_string(exitCode) + ", the journal with " +
                                  std::to_string(next->exitCode));
            } else {
                played(*next);
                finish(Outcome::Kind::replayed, "replayed to its end at line " + std::to_string(next->line));
            }
        }
        takeFacts();
        return outcome;
    }

    // What the program does is checked here as it comes; what the host did is made in the handlers.
    void idleStarted() override
    {
        const bool goingOn = !stopped;
        const Event* next = nextEvent();
        if (next == nullptr) {
            ranOutAtIdle = goingOn && outcome.kind == Outcome::Kind::cutShort;
            return;
        }
        if (next->kind != Event::Kind::idle) {
            diverge(next, "the program waits for input where the journal has " + kindOf(*next));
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
        if (next->kind != Event::Kind::box) {
            diverge(next, "the program opens a box where the journal has " + kindOf(*next));
            return;
        }
        const bool owned = box.owner != nullptr && box.owner == headless::mainWindow();
        if (next->ownedByMain != owned) {
            diverge(next, "the box's owner is " + ownerName(owned) + ", the journal's " + ownerName(next->ownedByMain));
            return;
        }
        for (const std::string& differs :
             {textDifference("caption", box.caption, next->caption), textDifference("text", box.text, next->text)}) {
            if (!differs.empty()) {
                diverge(next, differs);
                return;
            }
        }
        if (next->at != box.openedAt) {
            refuse(*next, "the box opens at " + ms(box.openedAt) + ", not at " + ms(next->at));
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
        if (idle == nullptr) {
            if (std::exchange(ranOutAtIdle, false) && takeOver != nullptr && takeOver->moment.has_value()) {
                handOver(journal.events.size(), journal.lines + 1,
                         "the journal ends before " + positionName(*takeOver->moment) + ": taken over at its end");
                return;
            }
            endRun();
            return;
        }
        const Step step{Step::Kind::idle, dueOf(idle->calls), *idle, nullptr};
        if (!pace(step)) {
            endRun();
            return;
        }
        if (pastMoment.has_value() && headless::window(headless::mainWindow()).visible) {
            handOver(static_cast<std::size_t>(idle - journal.events.data()), idle->line, movedFrom(*idle));
            return;
        }
        for (const Call& call : idle->calls) {
            if (!make(call, *idle)) {
                endRun();
                return;
            }
        }
        if (!headless::idleCallHasEvent()) {
            refuse(*idle, "the idle call gives the program nothing to do");
            endRun();
        }
    }

    // The box's calls, each dispatched at once, up to its answer; a box the
    // replay has stopped in is answered at once.
    int onBox(const headless::MessageBoxRecord& box)
    {
        if (handedOver) {
            return IDOK;
        }
        const Event* opened = openedBoxes.back();
        openedBoxes.pop_back();
        if (opened == nullptr) {
            return IDOK;
        }
        const Event* outer = std::exchange(outermostBox, outermostBox == nullptr ? opened : outermostBox);
        const int answer = playBox(box, *opened);
        outermostBox = outer;
        return answer;
    }

    int playBox(const headless::MessageBoxRecord& box, const Event& opened)
    {
        if (!pace(Step{Step::Kind::boxOpened, headless::now(), opened, &box})) {
            return IDOK;
        }
        while (const Event* next = nextEvent()) {
            if (next->kind == Event::Kind::answer) {
                return answerBox(box, opened, *next);
            }
            if (next->kind != Event::Kind::call) {
                diverge(next, "the journal has " + kindOf(*next) + " where the program waits in the box of line " +
                                  std::to_string(opened.line));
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

    int answerBox(const headless::MessageBoxRecord& box, const Event& opened, const Event& answer)
    {
        if (answer.at != headless::now()) {
            refuse(answer, "the box is answered at " + ms(answer.at) + ", where the clock reads " + ms(headless::now()));
            return IDOK;
        }
        if (const std::vector<int> buttons = boxButtons(box.flags);
            std::find(buttons.begin(), buttons.end(), answer.answer) == buttons.end()) {
            refuse(answer, "answer " + std::to_string(answer.answer) + " is no button of the box of line " +
                               std::to_string(opened.line) + ", which has " + buttonsText(box.flags));
            return IDOK;
        }
        if (!pace(Step{Step::Kind::answer, answer.at, answer, &box})) {
            return IDOK;
        }
        played(answer);
        return answer.answer;
    }

    std::time_t clockRead()
    {
        const Event* next = nextEvent();
        if (next == nullptr) {
            return lastSeconds;
        }
        if (next->kind != Event::Kind::seed && next->kind != Event::Kind::clock) {
            diverge(next, "the program reads the clock where the journal has " + kindOf(*next));
            return lastSeconds;
        }
        played(*next);
        if (next->kind == Event::Kind::seed) {
            seed = static_cast<std::time_t>(next->seconds);
        }
        lastSeconds = seed.value_or(0) + static_cast<std::time_t>(next->kind == Event::Kind::clock ? next->seconds : 0);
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
                diverge(next, "the well changes (checkpoint " + hex(*digest) + ") where the journal has " +
                                  (next == nullptr ? "no more lines" : kindOf(*next)));
                return nullptr;
            }
            if (next->digest != *digest) {
                diverge(next, "checkpoint " + std::to_string(checkpoints.taken()) + " is " + hex(next->digest) +
                                  " in the journal, " + hex(*digest) + " in the game");
                return nullptr;
            }
            played(*next);
            ++outcome.facts.checkpoints;
            outcome.facts.lastCheckpointLine = next->line;
            next = upcoming();
        } else if (next != nullptr && next->kind == Event::Kind::check) {
            diverge(next, "the journal's well changes at checkpoint " + std::to_string(checkpoints.taken() + 1) +
                              ", the game's does not");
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

    // Called only for a line that has been accepted, so after a mismatch lastLine still names the
    // last line that agreed.
    void played(const Event& event)
    {
        ++cursor;
        outcome.facts.lastLine = event.line;
    }

    // The time of the host's last catch-up among the calls, when it made one.
    static std::int64_t dueOf(const std::vector<Call>& calls)
    {
        // With the clock at 500 and a timer due at 510, a catch-up 4 ms past the timer gives 514;
        // calls without a catch-up give 500. Each moment is read on the layer as it stands before
        // the calls, so the result serves the pacer alone, and make works the time out again when
        // the call's turn comes.
        std::int64_t due = headless::now();
        for (const Call& call : calls) {
            if (call.kind == Call::Kind::catchUp) {
                // A moment that counts from a missing timer keeps the time found so far; make
                // reports it.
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
            diverge(&line, "the catch-up counts from a timer's due time, and no timer runs");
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

    // Asks the pacer, and notes the first step past the moment a take-over waits for.
    bool pace(const Step& step)
    {
        if (!stopped && pacer && !pacer(step)) {
            finish(Outcome::Kind::stopped, "stopped at line " + std::to_string(step.event.line));
        }
        if (!stopped && !pastMoment.has_value() && takeOver != nullptr && takeOver->moment.has_value() &&
            isPast(*takeOver->moment, step.event.line, step.due)) {
            pastMoment = PastMoment{*takeOver->moment, step.kind, outermostBox == nullptr ? 0 : outermostBox->line};
        }
        return !stopped;
    }

    // "" for a take-over at the idle call the moment came at; else where the moment was.
    std::string movedFrom(const Event& idle) const
    {
        if (pastMoment->step == Step::Kind::idle) {
            return "";
        }
        return positionName(pastMoment->moment) + " is in the box of line " + std::to_string(pastMoment->boxLine) +
               ", which the journal answers first: taken over at line " + std::to_string(idle.line) +
               ", the idle call after it";
    }

    // The player lets go of the layer and the clock, and what plays on takes
    // them, in this idle call: the lines before `line` are the journal's part.
    void handOver(std::size_t keptEvents, int line, const std::string& moved)
    {
        headless::observeRun(nullptr);
        tapClock(nullptr);
        handedOver = true;
        stopped = true;
        takeFacts();
        const std::span<const Event> kept(journal.events.data(), keptEvents);
        outcome.facts.lastLine = kept.empty() ? 0 : kept.back().line;
        outcome.kind = Outcome::Kind::takenOver;
        outcome.message = moved.empty() ? "taken over at line " + std::to_string(line) : moved;
        if (!takeOver->playOn(HandOver{line, kept, checkpoints, seed, outcome.message})) {
            outcome.kind = Outcome::Kind::stopped;
            outcome.message = "stopped at line " + std::to_string(line) + ", where it was to be taken over";
            endRun();
            return;
        }
        const HWND main = headless::mainWindow();
        const headless::WindowInfo shown = headless::window(main);
        headless::invalidate(main, RECT{0, 0, shown.clientWidth, shown.clientHeight});
    }

    void takeFacts()
    {
        outcome.facts.pieces = checkpoints.pieces();
        outcome.facts.rows = checkpoints.rowsCleared();
        outcome.facts.time = headless::now();
    }

    // Brings the program to its end from an idle call: no box is open then.
    void endRun()
    {
        // When the window cannot be closed, a quit message ends the program's wait instead. Should
        // the program wait again, waiting is null and onIdle comes back here.
        if (!headless::closeWindow(headless::mainWindow())) {
            PostQuitMessage(0);
        }
    }

    // Where the program and the journal part: the journal's line (or its
    // end), the time and the checkpoints met, then what differs.
    void diverge(const Event* at, const std::string& what)
    {
        const std::string line =
            at == nullptr ? "the journal's end, line " + std::to_string(journal.lines) : "line " + std::to_string(at->line);
        const int met = outcome.facts.checkpoints;
        finish(Outcome::Kind::diverged, "the replay went another way at " + line + " (" + ms(headless::now()) + ", " +
                                            (met == 0 ? "before the first checkpoint" :
                                                        "after checkpoint " + std::to_string(met)) +
                                            "): " + what);
    }

    // A line no run could make.
    void refuse(const Event& at, const std::string& why)
    {
        finish(Outcome::Kind::unreadable, "line " + std::to_string(at.line) + ": " + why);
    }

    void finish(Outcome::Kind kind, const std::string& message)
    {
        // The first reason stands: boxes and waits met while the program is being brought to its
        // end cannot replace it.
        if (!stopped) {
            stopped = true;
            outcome.kind = kind;
            outcome.message = message;
        }
    }

    // The first step of the replay past the moment a take-over waits for.
    struct PastMoment {
        Position moment;
        Step::Kind step;
        int boxLine;  // the outermost box open at that step, 0 for none
    };

    const Journal& journal;
    const Pacer& pacer;
    TakeOver* takeOver;
    Checkpoints checkpoints;
    std::size_t cursor = 0;
    std::vector<const Event*> openedBoxes;  // their lines, innermost last; null for one the replay stopped at
    const Event* outermostBox = nullptr;    // the line of the outermost box whose calls are being made
    const Event* waiting = nullptr;  // the idle line of the idle call under way
    std::optional<std::time_t> seed;
    std::time_t lastSeconds = 0;
    bool stopped = false;
    bool ranOutAtIdle = false;  // the journal has just run out, at the start of an idle call
    std::optional<PastMoment> pastMoment;
    bool handedOver = false;
    Outcome outcome;
};

std::string formatAndBuild(const std::string& format, const std::string& build)
{
    return "format " + format + " of build \"" + escaped(build) + "\"";
}

}  // namespace

int exitStatus(Outcome::Kind kind)
{
    switch (kind) {
    case Outcome::Kind::replayed:
    case Outcome::Kind::cutShort:
    case Outcome::Kind::stopped:
    case Outcome::Kind::takenOver:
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
    if (knownFormat(header.format) && header.build == gameBuild) {
        return "";
    }
    return "this journal is " + formatAndBuild(std::to_string(header.format), header.build) +
           "; this program plays " +
           formatAndBuild(std::to_string(firstFormat) + " or " + std::to_string(takenOverFormat), gameBuild);
}

Outcome replay(const Journal& journal, const Pacer& pacer, TakeOver* takeOver)
{
    if (std::string refused = refusal(journal.header); !refused.empty()) {
        return Outcome{Outcome::Kind::refused, std::move(refused), {}};
    }
    Player player(journal, pacer, takeOver);
    return player.play();
}

Outcome replayText(std::string_view text, const Pacer& pacer)
{
    // Kept in a local for the whole replay, as the player refers to the journal inside it.
    const JournalRead read = readJournal(text);
    if (!read.problem.empty()) {
        return Outcome{Outcome::Kind::unreadable, read.problem, {}};
    }
    return replay(read.journal, pacer);
}

}  // namespace replay
