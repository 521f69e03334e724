/*
 * Writes headers and events as lines of text and reads such lines back. Each writer has a reader
 * that must change with it: headerLines and readHeaderLine, eventLine and readEventLine, callText
 * and readCall, keyName and readKey, escaped and the escapes Cursor takes. Reading goes through a
 * Cursor, which consumes a line from the left and keeps its first failure, so the readers can run
 * on and hand back its reason at the end, "" for a good line. Values taken from a line that failed
 * must not be used.
 */
#include "replay/journal_text.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace replay {

namespace {

// What a line may hold, so that no journal, however made, sends the program
// anywhere a host could not: a day's advance at most, offsets and times of
// centuries, rectangles far past any screen, the buttons a box can answer.
constexpr std::int64_t longestAdvance = 86'400'000;
constexpr std::int64_t largestOffset = 1'000'000'000'000;
constexpr std::int64_t largestTime = 1'000'000'000'000'000;
constexpr std::int64_t largestSeconds = 1'000'000'000'000;
constexpr std::int64_t largestCoordinate = 1'000'000;
constexpr std::int64_t largestAnswer = 11;  // IDCONTINUE, the highest button a box has
// Counted in bytes after the escapes are undone; in the line itself a text can take four times as
// many characters, when each byte is written as \xHH.
constexpr std::size_t longestText = 4096;
constexpr char takenOverWords[] = "taken over from";

struct KeyName {
    UINT key;
    const char* name;
};

// Searched by key when writing and by name when reading, so one entry serves both ways. A name
// here must not be a single letter or digit, nor F followed by digits, since readKey takes those
// before it looks in the table.
constexpr std::array<KeyName, 16> keyNames{{
    {VK_BACK, "Backspace"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Return"},
    {VK_PAUSE, "Pause"},
    {VK_ESCAPE, "Escape"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PageUp"},
    {VK_NEXT, "PageDown"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},
}};

// Virtual keys are a byte; 0 and 255 are no key.
constexpr UINT highestKey = 254;
constexpr char otherKeyPrefix[] = "vk";
// The function keys' codes are consecutive, so both ends counted this is 24.
constexpr int functionKeys = VK_F24 - VK_F1 + 1;

std::string keyName(UINT key)
{
    // The virtual keys of letters and digits are their ASCII codes, upper case only. Key 97 is the
    // number pad's 1, not 'a', and falls through to "vk97".
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return std::string(1, static_cast<char>(key));
    }
    if (key >= VK_F1 && key <= VK_F24) {
        // VK_F5 is 116 and VK_F1 is 112, so 116 - 112 + 1 gives "F5".
        return "F" + std::to_string(key - VK_F1 + 1);
    }
    for (const KeyName& named : keyNames) {
        if (named.key == key) {
            return named.name;
        }
    }
    return otherKeyPrefix + std::to_string(key);
}

std::string signedNumber(std::int64_t value)
{
    // The sign is written even for zero, "+0", because signedOffset refuses a number without one.
    return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value);
}

std::string windowName(bool mainWindow)
{
    return mainWindow ? "main" : "other";
}

std::string callText(const Call& call)
{
    switch (call.kind) {
    case Call::Kind::key:
        return "key " + keyName(call.key);
    case Call::Kind::advance:
        return "advance " + std::to_string(call.ms);
    case Call::Kind::catchUp:
        // The word and its offset are joined without a space, "due+16" or "now-5", so that
        // readMoment gets them as one word.
        return std::string("catchup ") + (call.moment.fromDue ? "due" : "now") + signedNumber(call.moment.offset);
    case Call::Kind::close:
        return "close " + windowName(call.mainWindow);
    case Call::Kind::invalidate:
        // The sides go left, top, right, bottom, the order in which readCall fills them.
        return "invalidate " + windowName(call.mainWindow) + " " + std::to_string(call.area.left) + " " +
               std::to_string(call.area.top) + " " + std::to_string(call.area.right) + " " +
               std::to_string(call.area.bottom);
    }
    return "";
}

std::string quoted(std::string_view bytes)
{
    return "\"" + escaped(bytes) + "\"";
}

// Reads a line word by word. The first failure is kept and every later read
// fails too, so a reader checks once at the end.
class Cursor {
public:
    explicit Cursor(std::string_view line) : rest(line) {}

    std::string_view word()
    {
        if (!problem.empty()) {
            return {};
        }
        // Exactly one space parts two words: a second one makes the next word empty, which is a
        // failure, as is asking for a word when the line is used up. The word returned is a view
        // into the line, not a copy.
        const std::size_t end = rest.find(' ');
        const std::string_view taken = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (taken.empty()) {
            fail("a word is missing");
        }
        return taken;
    }

    void expect(std::string_view wanted)
    {
        const std::string_view taken = word();
        // When word() has already failed, its own reason stands and the mismatch is not reported
        // over it.
        if (problem.empty() && taken != wanted) {
            fail("'" + escaped(taken) + "' where '" + std::string(wanted) + "' belongs");
        }
    }

    std::int64_t number(std::int64_t lowest, std::int64_t highest)
    {
        return numberIn(word(), lowest, highest);
    }

    // A number with its sign written, "+5" or "-5".
    std::int64_t signedOffset(std::string_view text, std::int64_t largest)
    {
        if (!problem.empty()) {
            return 0;
        }
        if (text.empty() || (text[0] != '+' && text[0] != '-')) {
            fail("'" + escaped(text) + "' is no signed number");
            return 0;
        }
        // The sign is cut off and the rest must be at least 0, so a second sign as in "+-5" is
        // refused.
        const std::int64_t size = numberIn(text.substr(1), 0, largest);
        return text[0] == '-' ? -size : size;
    }

    std::int64_t numberIn(std::string_view text, std::int64_t lowest, std::int64_t highest)
    {
        if (!problem.empty()) {
            return 0;
        }
        std::int64_t value = 0;
        const char* first = text.data();
        const char* last = first + text.size();
        const bool negative = !text.empty() && text[0] == '-';
        // At least one digit must follow an optional minus, which rules out "" and "-". A plus
        // sign is refused here; signedOffset takes it off before calling.
        const bool digitsOnly = text.size() > (negative ? 1u : 0u) &&
                                text.find_first_not_of("0123456789", negative ? 1 : 0) == std::string_view::npos;
        const auto [end, error] = std::from_chars(first, last, value);
        // A number beyond 64 bits shows up as an error from from_chars and fails like one outside
        // the range. After a failure the value returned means nothing, and callers that narrow it
        // rely on the line being refused.
        if (!digitsOnly || error != std::errc{} || end != last || value < lowest || value > highest) {
            fail("'" + escaped(text) + "' is not a number from " + std::to_string(lowest) + " to " +
                 std::to_string(highest));
        }
        return value;
    }

    std::string text()
    {
        if (!problem.empty()) {
            return {};
        }
        if (rest.empty() || rest[0] != '"') {
            fail("a quoted text is missing");
            return {};
        }
        std::string bytes;
        std::size_t at = 1;
        for (; at < rest.size() && rest[at] != '"'; ++at) {
            // Tested before another byte is added, so a text of exactly 4,096 bytes followed by
            // its closing quote still passes.
            if (bytes.size() == longestText) {
                fail("a text is longer than " + std::to_string(longestText) + " bytes");
                return {};
            }
            if (rest[at] != '\\') {
                bytes += rest[at];
                continue;
            }
            // escape leaves at on the escape's last character and the loop's step moves past it.
            // That is also why an escaped quote does not end the text.
            if (!escape(at, bytes)) {
                return {};
            }
        }
        if (at >= rest.size()) {
            fail("a quoted text has no closing quote");
            return {};
        }
        // Drops the closing quote and the one space after it, so that the next word() or text()
        // starts on its own first character.
        rest.remove_prefix(at + 1);
        if (!rest.empty() && rest[0] == ' ') {
            rest.remove_prefix(1);
        }
        return bytes;
    }

    // Nothing may follow the line's last word.
    void finish()
    {
        if (problem.empty() && !rest.empty()) {
            fail("'" + escaped(rest) + "' follows the end of the event");
        }
    }

    void fail(const std::string& why)
    {
        if (problem.empty()) {
            problem = why;
        }
    }

    bool failed() const { return !problem.empty(); }
    const std::string& why() const { return problem; }

private:
    // The escape at rest[at], '\\'; at is left on its last character.
    bool escape(std::size_t& at, std::string& bytes)
    {
        // A backslash at the very end of the line gives '\0' here, which matches no escape and so
        // fails below.
        const char kind = at + 1 < rest.size() ? rest[at + 1] : '\0';
        if (kind == '\\' || kind == '"') {
            bytes += kind;
            at += 1;
            return true;
        }
        if (kind == 'n') {
            bytes += '\n';
            at += 1;
            return true;
        }
        unsigned value = 0;
        const char* first = rest.data() + at + 2;
        // Both digits must be there and both must be used: "\x1b" gives byte 27, while "\x1"
        // before the closing quote fails because from_chars stops after one digit. For an unsigned
        // value from_chars takes no minus sign either.
        if (kind == 'x' && at + 3 < rest.size() && std::from_chars(first, first + 2, value, 16).ptr == first + 2) {
            bytes += static_cast<char>(value);
            at += 3;
            return true;
        }
        fail("a text holds an escape other than \\\\ \\\" \\n \\xHH");
        return false;
    }

    std::string_view rest;
    std::string problem;
};

UINT readKey(std::string_view name, Cursor& cursor)
{
    // The single character is tested before the function keys, so "F" alone is the letter and "F1"
    // the function key.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<UINT>(name[0]);
    }
    if (name.size() > 1 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        // The inverse of keyName's sum: "F5" is 112 - 1 + 5 = 116. "F0" and "F25" fail on the
        // range.
        return static_cast<UINT>(VK_F1 - 1 + cursor.numberIn(name.substr(1), 1, functionKeys));
    }
    for (const KeyName& named : keyNames) {
        if (name == named.name) {
            return named.key;
        }
    }
    if (name.starts_with(otherKeyPrefix)) {
        // sizeof counts the prefix's closing zero, hence the - 1: "vk186" leaves "186". A key with
        // a name of its own may be given this way too, "vk65" for A, though keyName writes it back
        // as "A".
        return static_cast<UINT>(cursor.numberIn(name.substr(sizeof otherKeyPrefix - 1), 1, highestKey));
    }
    cursor.fail("'" + escaped(name) + "' names no key");
    return 0;
}

bool readWindow(Cursor& cursor)
{
    const std::string_view name = cursor.word();
    if (name != "main" && name != "other" && !cursor.failed()) {
        cursor.fail("'" + escaped(name) + "' is neither main nor other");
    }
    return name == "main";
}

Moment readMoment(Cursor& cursor)
{
    const std::string_view text = cursor.word();
    // After an earlier failure, or with a word shorter than three characters, from is shorter as
    // well. Cutting by from.size() below keeps substr within the text, where a fixed 3 could
    // throw.
    const std::string_view from = text.substr(0, 3);
    if (!cursor.failed() && from != "due" && from != "now") {
        cursor.fail("'" + escaped(text) + "' counts from neither due nor now");
    }
    return Moment{from == "due", cursor.signedOffset(text.substr(from.size()), largestOffset)};
}

// The words of one call, up to the end of the line or a comma.
Call readCall(Cursor& cursor)
{
    // Reads the call's own words and no more, so the caller has to call finish() to refuse
    // anything left over. The kind's fields alone are filled; the others keep their defaults.
    Call call;
    const std::string_view name = cursor.word();
    if (name == "key") {
        call.kind = Call::Kind::key;
        call.key = readKey(cursor.word(), cursor);
    } else if (name == "advance") {
        call.kind = Call::Kind::advance;
        call.ms = static_cast<int>(cursor.number(0, longestAdvance));
    } else if (name == "catchup") {
        call.kind = Call::Kind::catchUp;
        call.moment = readMoment(cursor);
    } else if (name == "close") {
        call.kind = Call::Kind::close;
        call.mainWindow = readWindow(cursor);
    } else if (name == "invalidate") {
        call.kind = Call::Kind::invalidate;
        call.mainWindow = readWindow(cursor);
        // The same order as callText writes. The limit of a million either way fits a LONG.
        LONG* sides[] = {&call.area.left, &call.area.top, &call.area.right, &call.area.bottom};
        for (LONG* side : sides) {
            *side = static_cast<LONG>(cursor.number(-largestCoordinate, largestCoordinate));
        }
    } else if (!cursor.failed()) {
        cursor.fail("'" + escaped(name) + "' is no event or call");
    }
    return call;
}

// An idle line's calls are joined by ", ": the comma ends the word before it.
std::vector<Call> readCalls(std::string_view text, Cursor& outer)
{
    std::vector<Call> calls;
    std::size_t start = 0;
    while (!outer.failed()) {
        // No call holds quoted text, so ", " can only be a separator. "key Left, advance 16" is
        // cut into "key Left" and "advance 16", and a separator with nothing after it leaves an
        // empty piece, which fails for want of a word.
        const std::size_t comma = text.find(", ", start);
        Cursor cursor(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        calls.push_back(readCall(cursor));
        cursor.finish();
        if (cursor.failed()) {
            // Each call has a Cursor of its own, so its failure must be passed to the line's,
            // which also ends the loop.
            outer.fail(cursor.why());
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 2;
    }
    return calls;
}

void readBox(Cursor& cursor, Event& event)
{
    event.kind = Event::Kind::box;
    const std::string_view owner = cursor.word();
    if (!cursor.failed() && owner != "main" && owner != "none") {
        cursor.fail("a box's owner '" + escaped(owner) + "' is neither main nor none");
    }
    event.ownedByMain = owner == "main";
    // Caption and text are quoted, so they may hold spaces or even " at " without being taken for
    // the words that follow.
    event.caption = cursor.text();
    event.text = cursor.text();
    cursor.expect("at");
    event.at = cursor.number(0, largestTime);
}

}  // namespace

std::string escaped(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        // char may be signed: without the cast a byte such as 0xc3 would be negative and print as
        // ffffffc3. What comes out is printable ASCII on one line, with each byte outside that
        // range written by itself, so a UTF-8 "é" becomes \xc3\xa9.
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '\\' || byte == '"') {
            text += '\\';
            text += byte;
        } else if (byte == '\n') {
            text += "\\n";
        } else if (value < 0x20 || value >= 0x7f) {
            // Backslash, x, two digits and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", value);
            text += hex;
        } else {
            text += byte;
        }
    }
    return text;
}

std::vector<std::string> headerLines(const Header& header)
{
    // A line's place here is the index readHeaderLine is called with. Version, commit and host are
    // written bare and read back as one word each, so they must be neither empty nor hold a space;
    // build is quoted and may be either.
    std::vector<std::string> lines{
        std::string(formatName) + " " + std::to_string(header.format),
        "program " + header.version,
        "build " + quoted(header.build) + " commit " + header.commit,
        "host " + header.host,
    };
    // Written whenever takenOver is set, whatever the format says. readJournal looks for a fifth
    // header line only under takenOverFormat, so the two have to agree.
    if (header.takenOver.has_value()) {
        lines.push_back(std::string(takenOverWords) + " " + quoted(header.takenOver->journal) + " at line " +
                        std::to_string(header.takenOver->line));
    }
    return lines;
}

std::string eventLine(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::seed:
        return "seed " + std::to_string(event.seconds);
    case Event::Kind::clock:
        return "clock " + signedNumber(event.seconds);
    case Event::Kind::check: {
        char hex[9];
        // Padded with zeros to eight digits, because the reader refuses any other length: 255 is
        // "000000ff".
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(event.digest));
        return std::string("check ") + hex;
    }
    // Two calls give "idle key Left, advance 16". At least one is needed, as a bare "idle" is
    // refused on reading.
    case Event::Kind::idle: {
        std::string line = "idle";
        for (std::size_t i = 0; i < event.calls.size(); ++i) {
            line += (i == 0 ? " " : ", ") + callText(event.calls[i]);
        }
        return line;
    }
    case Event::Kind::call:
        // A call made while a box is open stands on its line without a leading word, and only the
        // first of calls is written.
        return event.calls.empty() ? "" : callText(event.calls.front());
    case Event::Kind::box:
        return "box " + std::string(event.ownedByMain ? "main" : "none") + " " + quoted(event.caption) + " " +
               quoted(event.text) + " at " + std::to_string(event.at);
    case Event::Kind::answer:
        return "answer " + std::to_string(event.answer) + " at " + std::to_string(event.at);
    case Event::Kind::end:
        return "end " + std::to_string(event.exitCode);
    }
    return "";
}

std::string readHeaderLine(int index, std::string_view line, Header& header)
{
    Cursor cursor(line);
    switch (index) {
    case 0:
        cursor.expect(formatName);
        // Formats this program does not know pass as well; readJournal decides what to do with
        // them once the number is read.
        header.format = static_cast<int>(cursor.number(0, 1'000'000));
        break;
    case 1:
        cursor.expect("program");
        header.version = cursor.word();
        break;
    case 2:
        cursor.expect("build");
        header.build = cursor.text();
        cursor.expect("commit");
        header.commit = cursor.word();
        break;
    case 3:
        cursor.expect("host");
        header.host = cursor.word();
        break;
    default: {
        Origin origin;
        // expect compares one word at a time, so the three words of takenOverWords are checked
        // singly.
        for (const std::string_view word : {"taken", "over", "from"}) {
            cursor.expect(word);
        }
        origin.journal = cursor.text();
        cursor.expect("at");
        cursor.expect("line");
        origin.line = static_cast<int>(cursor.number(1, INT32_MAX));
        header.takenOver = origin;
        break;
    }
    }
    cursor.finish();
    return cursor.why();
}

std::string readEventLine(std::string_view line, Event& event)
{
    Cursor cursor(line);
    const std::size_t space = line.find(' ');
    // The first word is only looked at here. Most branches then consume it with cursor.word(); the
    // branch for a call leaves it, since readCall reads the name itself.
    const std::string_view name = line.substr(0, space);
    // Clears what an earlier line left, so an Event can be used again.
    event = Event{};
    if (line.empty()) {
        cursor.fail("an empty line");
    } else if (name == "seed") {
        cursor.word();
        event.kind = Event::Kind::seed;
        event.seconds = cursor.number(-largestSeconds, largestSeconds);
    } else if (name == "clock") {
        cursor.word();
        event.kind = Event::Kind::clock;
        event.seconds = cursor.signedOffset(cursor.word(), largestSeconds);
    } else if (name == "check") {
        cursor.word();
        event.kind = Event::Kind::check;
        const std::string_view hex = cursor.word();
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // The length is checked as well as the digits, so "ff" is refused although it is a number.
        // Capital digits are accepted.
        if (!cursor.failed() && (hex.size() != 8 || error != std::errc{} || end != hex.data() + hex.size())) {
            cursor.fail("'" + escaped(hex) + "' is no digest of eight hexadecimal digits");
        }
        event.digest = value;
    } else if (name == "idle") {
        event.kind = Event::Kind::idle;
        if (space == std::string_view::npos) {
            cursor.fail("an idle call names no call");
        } else {
            event.calls = readCalls(line.substr(space + 1), cursor);
        }
        // Returns before finish(): the calls were read by their own Cursors, and this one still
        // holds the whole line, which finish() would report as left over.
        return cursor.why();
    } else if (name == "box") {
        cursor.word();
        readBox(cursor, event);
    } else if (name == "answer") {
        cursor.word();
        event.kind = Event::Kind::answer;
        event.answer = static_cast<int>(cursor.number(0, largestAnswer));
        cursor.expect("at");
        event.at = cursor.number(0, largestTime);
    } else if (name == "end") {
        cursor.word();
        event.kind = Event::Kind::end;
        event.exitCode = static_cast<int>(cursor.number(INT32_MIN, INT32_MAX));
    } else {
        // Any other first word is tried as a call, and readCall reports it if it is none. The
        // events' words are tested first, so a new call must not share one of them.
        event.kind = Event::Kind::call;
        event.calls.push_back(readCall(cursor));
    }
    cursor.finish();
    return cursor.why();
}

}  // namespace replay
