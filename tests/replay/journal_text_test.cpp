/*
 * Checks the journal's text at two levels: single event lines through readEventLine and eventLine,
 * which must undo each other, and whole texts through readJournal, which adds the header and the
 * order of events. Errors come back as text, with "" for success, so a test compares the reason
 * itself. A whole journal's reason starts with the number of its line, counted from 1 with the
 * header's lines included. The lines need no running game, as they are written out here or built
 * from an Event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/journal_reader.h"
#include "replay/journal_text.h"

namespace {

// Each line reads, and is written back as it was.
TEST(JournalText, EveryKindOfLineReadsAndIsWrittenBackAsItWas)
{
    // The comparison is byte for byte, so a line added here must be in the form eventLine writes,
    // such as "due+0" with its sign. In the raw strings "\xb0" is four characters of the journal's
    // own escape, not one byte.
    const std::vector<std::string> lines{
        "seed 1700000000",
        "clock +3",
        "clock -1",
        "check 0a1b2c3d",
        "idle catchup due+2",
        "idle key F, catchup due-63",
        "idle key vk200, key 7, key F12, key PageDown, key Return",
        "idle advance 200",
        "idle close main",
        "idle invalidate main 0 -5 499 550, catchup now+12",
        "key Pause",
        "catchup due+0",
        "close other",
        R"(box main "\xb0\xef\xd6\xfa" "<F1>\xb0\xef\n\\ \"x\"" at 120)",
        R"(box none "" "" at 0)",
        "answer 1 at 820",
        "end 0",
        "end -3",
    };
    for (const std::string& line : lines) {
        replay::Event event;
        // The event is new for each line, so nothing read from the line before can make up for a
        // part left unread.
        EXPECT_EQ(replay::readEventLine(line, event), "") << line;
        EXPECT_EQ(replay::eventLine(event), line);
    }
}

TEST(JournalText, EveryByteOfATextComesBack)
{
    std::string bytes;
    // The counter is an int because a char could not reach 256 to end the loop. The bytes take in
    // the zero byte, the quote, the backslash and the line feed, which would each break the line
    // or its quoting if written as they are.
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    replay::Event box;
    box.kind = replay::Event::Kind::box;
    box.caption = bytes;
    const std::string line = replay::eventLine(box);
    // A journal is read line by line, so a line feed left bare in a caption would cut its event in
    // two.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    replay::Event read;
    ASSERT_EQ(replay::readEventLine(line, read), "");
    EXPECT_EQ(read.caption, bytes);
}

TEST(JournalText, ALineThatDoesNotReadSaysWhy)
{
    struct Case {
        const char* line;
        const char* why;
    };
    // Several cases sit just past a bound: key F25, answer 12, advance 86400001. Without a space
    // behind the comma, "F,catchup" is taken as one word and so as a key's name. The twenty nines
    // do not fit the number and must be refused, not wrapped round.
    const std::vector<Case> cases{
        {"kee F", "'kee' is no event or call"},
        {"idle", "names no call"},
        {"idle key F,catchup due+1", "'F,catchup' names no key"},
        {"key F25", "from 1 to 24"},
        {"key vk0", "from 1 to 254"},
        {"key", "a word is missing"},
        {"advance -1", "'-1' is not a number from 0 to 86400000"},
        {"advance 86400001", "from 0 to 86400000"},
        {"advance 2 3", "'3' follows the end"},
        {"catchup due2", "'2' is no signed number"},
        {"catchup later+2", "counts from neither due nor now"},
        {"catchup du", "'du' counts from neither due nor now"},
        {"catchup due", "'' is no signed number"},
        {"catchup due+99999999999999999999", "not a number"},
        {"close window", "neither main nor other"},
        {R"(box main "abc at 0)", "no closing quote"},
        {R"(box main "\q" "" at 0)", "an escape other than"},
        {R"(box owner "" "" at 0)", "neither main nor none"},
        {"check 12345", "no digest of eight hexadecimal digits"},
        {"answer 12 at 0", "from 0 to 11"},
        {"seed 1 2", "follows the end"},
        {"end", "a word is missing"},
    };
    for (const Case& each : cases) {
        replay::Event event;
        const std::string why = replay::readEventLine(each.line, event);
        // The table holds a part of each reason. A line that reads gives "", in which no part is
        // found, so it fails here as well.
        EXPECT_NE(why.find(each.why), std::string::npos) << each.line << ": " << why;
    }
}

constexpr char header[] =
    "qxstakko-journal 1\nprogram 1.0.0\nbuild \"1.0.0, sources 0123456789abcdef\" commit abc\nhost headless\n";

// Events in an order no run makes are refused with the line they are on.
TEST(JournalReader, EventsOutOfTheOrderARunMakesNameTheirLine)
{
    struct Case {
        const char* events;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"answer 1 at 0\n", "line 5: an answer with no box open"},
        {"key F\n", "line 5: a call outside an idle call with no box open"},
        {"box main \"\" \"\" at 0\nidle key F\n", "line 6: an idle call while a box is open"},
        {"end 0\nidle key F\n", "line 6: an event follows the end"},
        {"box main \"\" \"\" at 0\nend 0\n", "line 6: the end while a box is open"},
        {"clock +0\n", "line 5: a read of the clock before the seed"},
        {"seed 1\nseed 2\n", "line 6: a second seed"},
        {"\n", "line 5: an empty line"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(replay::readJournal(std::string(header) + each.events).problem, each.problem) << each.events;
    }
    EXPECT_EQ(replay::readJournal("").problem, "line 1: not a journal: it holds no whole line");
    // Two of the four header lines are there, so the reason names the third, the first one
    // missing.
    EXPECT_EQ(replay::readJournal("qxstakko-journal 1\nprogram 1.0.0\n").problem,
              "line 3: the journal's header ends early");
    EXPECT_EQ(replay::readJournal("GIF89a\n").problem,
              "line 1: not a journal: 'GIF89a' where 'qxstakko-journal' belongs");
}

// A game taken over is format 2, whose header's fifth line names the journal
// it came from and the line it was taken over at; a build of format 1 alone
// would refuse it by its format. Neither format reads the other's header.
TEST(JournalReader, AGameTakenOverNamesItsOriginInAFifthHeaderLine)
{
    // Behind C++'s own escapes the name stands in the journal as "game \"1\".journal", so the
    // quotes inside it must be unescaped on reading and escaped again on writing.
    const std::string takenOver = "qxstakko-journal 2\nprogram 1.0.0\nbuild \"b\" commit c\nhost desktop\n"
                                  "taken over from \"game \\\"1\\\".journal\" at line 523\nseed 5\n";
    const replay::JournalRead read = replay::readJournal(takenOver);
    ASSERT_EQ(read.problem, "");
    ASSERT_TRUE(read.journal.header.takenOver.has_value());
    EXPECT_EQ(read.journal.header.takenOver->journal, "game \"1\".journal");
    EXPECT_EQ(read.journal.header.takenOver->line, 523);
    ASSERT_EQ(read.journal.events.size(), 1u);
    EXPECT_EQ(read.journal.events[0].line, 6);
    std::string written;
    for (const std::string& line : replay::headerLines(read.journal.header)) {
        written += line + "\n";
    }
    // headerLines gives its lines without line feeds; with them added, header and seed must make
    // the same text again.
    EXPECT_EQ(written + "seed 5\n", takenOver);

    const struct {
        std::string text;
        const char* problem;
    } refused[] = {
        {std::string(header) + "taken over from \"a\" at line 5\n", "line 5: 'taken' is no event or call"},
        {"qxstakko-journal 2\nprogram 1.0.0\nbuild \"b\" commit c\nhost desktop\nseed 5\n",
         "line 5: 'seed' where 'taken' belongs"},
        {"qxstakko-journal 2\nprogram 1.0.0\nbuild \"b\" commit c\nhost desktop\ntaken over from \"a\" at line 0\n",
         "line 5: '0' is not a number from 1 to 2147483647"},
    };
    for (const auto& each : refused) {
        EXPECT_EQ(replay::readJournal(each.text).problem, each.problem) << each.text;
    }
}

TEST(JournalReader, ALastLineWithoutItsLineFeedWasCutOffAndIsLeftOut)
{
    // "catchup du" is a call that readEventLine refuses in the test above. Here it gives no
    // problem, because the line has no line feed and is dropped before its words count.
    const replay::JournalRead read = replay::readJournal(std::string(header) + "seed 5\nidle key F, catchup du");
    EXPECT_EQ(read.problem, "");
    ASSERT_EQ(read.journal.events.size(), 1u);
    EXPECT_EQ(read.journal.events[0].line, 5);
    // No end line was read, which is how a journal cut short is told from a finished one.
    EXPECT_FALSE(read.journal.ended);
}

}  // namespace
