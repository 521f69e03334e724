/*
 * Turns the layer's callbacks and the clock's reads into lines on the sink. Boxes, answers and
 * clock reads become lines as they come, while the host's calls during an idle call gather in one
 * pending event that is written when it ends. Both constructors write their opening lines before
 * they start watching, so no observed event can come ahead of the header.
 */
#include "replay/recorder.h"

#include "replay/build_identity.h"
#include "replay/journal_clock.h"
#include "replay/journal_text.h"
#include "replay/moment.h"

namespace replay {

namespace {

// Without the null test, a box with no owner would count as the main window's whenever
// headless::mainWindow() is null too.
bool isMainWindow(HWND window)
{
    return window != nullptr && window == headless::mainWindow();
}

Event eventOf(Event::Kind kind)
{
    Event event;
    event.kind = kind;
    return event;
}

}  // namespace

Recorder::Recorder(JournalSink& journalSink, const std::string& host) : sink(journalSink)
{
    writeHeader(Header{firstFormat, QX_VERSION, gameBuild, gameCommit, host, std::nullopt});
    watch();
}

// The checkpoints and the seed go on from the replay's, so that the lines
// recorded follow the lines kept as a run of the whole game writes them.
Recorder::Recorder(JournalSink& journalSink, const std::string& host, const std::string& journalName,
                   const HandOver& handOver)
    : sink(journalSink), checkpoints(handOver.checkpoints), inIdle(true), idle(eventOf(Event::Kind::idle)),
      seed(handOver.seed)
{
    writeHeader(Header{takenOverFormat, QX_VERSION, gameBuild, gameCommit, host, Origin{journalName, handOver.line}});
    for (const Event& kept : handOver.kept) {
        // Straight to the sink: write() would call checkpoint() first and could put a new check
        // line among the kept ones.
        sink.write(eventLine(kept));
    }
    watch();
}

void Recorder::writeHeader(const Header& header)
{
    for (const std::string& line : headerLines(header)) {
        sink.write(line);
    }
}

void Recorder::watch()
{
    headless::observeRun(this);
    tapClock([this](std::time_t seconds) { return clockRead(seconds); });
}

Recorder::~Recorder()
{
    // The layer holds this object's address and the clock's lambda captures it, so both are let go
    // before the members are destroyed.
    headless::observeRun(nullptr);
    tapClock(nullptr);
}

void Recorder::finish(int exitCode)
{
    Event end = eventOf(Event::Kind::end);
    end.exitCode = exitCode;
    write(end);
}

std::time_t Recorder::clockRead(std::time_t seconds)
{
    // The first read is written whole and becomes the seed; later ones are written as offsets from
    // it. Reads of 1000, 1000 and 1003 give seed 1000, clock 0, clock 3. With a seed handed over,
    // even the first read here is an offset. The caller gets its seconds back unchanged.
    Event read = eventOf(seed.has_value() ? Event::Kind::clock : Event::Kind::seed);
    read.seconds = seed.has_value() ? seconds - *seed : seconds;
    if (!seed.has_value()) {
        seed = seconds;
    }
    write(read);
    return seconds;
}

// Nothing runs between the start of an idle call and its end, so the
// checkpoint due is taken at the start and the line written at the end, with
// every call the host made in it.
void Recorder::idleStarted()
{
    checkpoint();
    inIdle = true;
    idle = eventOf(Event::Kind::idle);
}

void Recorder::idleEnded()
{
    inIdle = false;
    sink.write(eventLine(idle));
}

void Recorder::boxOpened(const headless::MessageBoxRecord& box)
{
    Event opened = eventOf(Event::Kind::box);
    opened.ownedByMain = isMainWindow(box.owner);
    opened.caption = box.caption;
    opened.text = box.text;
    opened.at = box.openedAt;
    write(opened);
    // A count, not a flag: with two boxes open, answering one still leaves calls being recorded
    // for the other.
    ++openBoxes;
}

void Recorder::boxAnswered(const headless::MessageBoxRecord&, int answer)
{
    Event answered = eventOf(Event::Kind::answer);
    answered.answer = answer;
    answered.at = headless::now();
    write(answered);
    --openBoxes;
}

void Recorder::keyPressed(UINT virtualKey)
{
    Call call;
    call.kind = Call::Kind::key;
    call.key = virtualKey;
    called(call);
}

void Recorder::advanced(int ms)
{
    Call call;
    call.kind = Call::Kind::advance;
    call.ms = ms;
    called(call);
}

void Recorder::caughtUp(std::int64_t time)
{
    Call call;
    call.kind = Call::Kind::catchUp;
    call.moment = momentOf(time);
    called(call);
}

void Recorder::windowClosed(HWND window)
{
    Call call;
    call.kind = Call::Kind::close;
    call.mainWindow = isMainWindow(window);
    called(call);
}

void Recorder::invalidated(HWND window, const RECT& area)
{
    Call call;
    call.kind = Call::Kind::invalidate;
    call.mainWindow = isMainWindow(window);
    call.area = area;
    called(call);
}

void Recorder::called(const Call& call)
{
    // Tested before openBoxes, so a call made in an idle call joins that call's line and never
    // gets its own.
    if (inIdle) {
        idle.calls.push_back(call);
    } else if (openBoxes > 0) {
        Event made = eventOf(Event::Kind::call);
        made.calls.push_back(call);
        write(made);
    }
}

void Recorder::write(const Event& event)
{
    checkpoint();
    sink.write(eventLine(event));
}

void Recorder::checkpoint()
{
    if (const std::optional<std::uint32_t> digest = checkpoints.look()) {
        Event check = eventOf(Event::Kind::check);
        check.digest = *digest;
        // Not through write(), which calls this method and would look for a checkpoint again
        // before the line is out.
        sink.write(eventLine(check));
    }
}

}  // namespace replay
