/*
 * Takes a journal's text apart line by line: Lines cuts and counts, the readers of journal_text
 * parse each line by itself, and Order judges whether the event may stand where it does.
 * readJournal stops at the first problem, names its line, and leaves in the journal the events
 * read before it. A format it does not know ends the reading after the header, without a problem.
 */
#include "replay/journal_reader.h"

#include "replay/journal_text.h"

namespace replay {

namespace {

// A header of another format is read as far as the first format's goes.
int headerLineCount(int format)
{
    return format == takenOverFormat ? 5 : 4;
}

// Follows the nesting of boxes and what may come where.
class Order {
public:
    // "" when the event may come next.
    std::string admit(const Event& event)
    {
        if (ended) {
            return "an event follows the end";
        }
        switch (event.kind) {
        case Event::Kind::seed:
            if (seeded) {
                return "a second seed";
            }
            seeded = true;
            return "";
        case Event::Kind::clock:
            return seeded ? "" : "a read of the clock before the seed";
        case Event::Kind::idle:
            return openBoxes == 0 ? "" : "an idle call while a box is open";
        case Event::Kind::call:
            return openBoxes > 0 ? "" : "a call outside an idle call with no box open";
        case Event::Kind::box:
            // Boxes may nest, and may open outside an idle call. Box, call, box, answer, answer
            // takes openBoxes through 1, 1, 2, 1, 0, after which an idle call may come again.
            ++openBoxes;
            return "";
        case Event::Kind::answer:
            if (openBoxes == 0) {
                return "an answer with no box open";
            }
            --openBoxes;
            return "";
        case Event::Kind::end:
            ended = true;
            return openBoxes == 0 ? "" : "the end while a box is open";
        case Event::Kind::check:
            // A check may stand anywhere before the end, in an open box or ahead of the seed, and
            // changes no state.
            return "";
        }
        return "";
    }

    bool hasEnded() const { return ended; }

private:
    int openBoxes = 0;
    bool seeded = false;
    bool ended = false;
};

// The text's lines, each without its line feed (and a carriage return before
// it); a last line with no line feed is left out.
class Lines {
public:
    explicit Lines(std::string_view text) : rest(text) {}

    bool next(std::string_view& line)
    {
        const std::size_t feed = rest.find('\n');
        if (feed == std::string_view::npos) {
            return false;
        }
        line = rest.substr(0, feed);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        rest.remove_prefix(feed + 1);
        ++number;
        return true;
    }

    int count() const { return number; }

private:
    std::string_view rest;
    int number = 0;
};

std::string atLine(int line, const std::string& why)
{
    return "line " + std::to_string(line) + ": " + why;
}

}  // namespace

JournalRead readJournal(std::string_view text)
{
    JournalRead read;
    Journal& journal = read.journal;
    Lines lines(text);
    std::string_view line;
    // The bound is worked out again on every pass, because the first line sets the format:
    // takenOverFormat makes it five lines from then on.
    for (int index = 0; index < headerLineCount(journal.header.format); ++index) {
        if (!lines.next(line)) {
            // Another format's header may be shorter than this loop expects, so running out of
            // lines there is no problem; what was read of it is kept.
            if (index > 0 && !knownFormat(journal.header.format)) {
                break;
            }
            // The count is of lines already read, so the missing one is the next.
            read.problem = atLine(lines.count() + 1, index == 0 ? "not a journal: it holds no whole line"
                                                                : "the journal's header ends early");
            return read;
        }
        const std::string why = readHeaderLine(index, line, journal.header);
        if (index == 0 && !why.empty()) {
            read.problem = atLine(1, "not a journal: " + why);
            return read;
        }
        // Past the first line a header of another format need not read.
        if (!why.empty() && knownFormat(journal.header.format)) {
            read.problem = atLine(lines.count(), why);
            return read;
        }
    }
    if (!knownFormat(journal.header.format)) {
        journal.lines = lines.count();
        return read;
    }
    Order order;
    while (lines.next(line)) {
        Event event;
        std::string why = readEventLine(line, event);
        if (why.empty()) {
            why = order.admit(event);
        }
        if (!why.empty()) {
            read.problem = atLine(lines.count(), why);
            return read;
        }
        event.line = lines.count();
        journal.events.push_back(std::move(event));
    }
    // A journal that stops before its end event still reads without a problem; ended is what tells
    // the two apart.
    journal.ended = order.hasEnded();
    journal.lines = lines.count();
    return read;
}

}  // namespace replay
