// Journals as links: the page's address with the journal deflated and in
// base64url in its fragment, read back by the one journal reader; a link too
// long, holding no journal, or damaged anywhere, refused in one sentence.
#include "replay/journal_link.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/journal_file.h"
#include "tests/support/text_lines.h"

namespace {

constexpr char address[] = "https://example.org/qxstakko/";
// The most bytes a journal may inflate to, 1048576; the message "larger than 1 MiB" in the table
// below rests on it.
constexpr std::size_t limit = 1 << 20;

std::string corpusJournal()
{
    return fileText(std::string(QX_REPLAY_CORPUS) + "/game_over_f2.journal");
}

TEST(JournalLink, AJournalComesBackFromItsLinkWhateverElseTheFragmentHolds)
{
    const std::string journal = corpusJournal();
    const replay::LinkMade made = replay::linkOfJournal(address, journal);
    ASSERT_EQ(made.problem, "");
    EXPECT_TRUE(made.link.starts_with(std::string(address) + "#journal="));
    // The search starts behind the "=" of "#journal=", which would otherwise be found itself and
    // fail the check.
    EXPECT_EQ(made.link.find_first_of("+/= ", made.link.find('=') + 1), std::string::npos) << "base64url, unpadded";
    // Base64 makes 4 characters of 3 bytes, so a link under half the journal's size needs a
    // deflated text under three eighths of it.
    EXPECT_LT(made.link.size(), journal.size() / 2);
    EXPECT_EQ(replay::journalOfLink(made.link, limit).journal, journal);
    // The part behind the '#', name included, is set between two other parameters of another
    // address, so the reader has to find it by its name.
    const std::string value = made.link.substr(made.link.find('#') + 1);
    EXPECT_EQ(replay::journalOfLink("file:///tmp/index.html#speed=2&" + value + "&x", limit).journal, journal);

    const replay::JournalFile read = replay::readJournalFile(made.link);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.name, "the link");
    EXPECT_EQ(read.journal.events.size(), replay::readJournalFile(std::string(QX_REPLAY_CORPUS) +
                                                                  "/game_over_f2.journal")
                                               .journal.events.size());
}

// zlib's checksum, and an encoding with one text per journal, catch every
// character changed: none of them reads back.
TEST(JournalLink, EveryCharacterChangedIsRefused)
{
    const std::string link = replay::linkOfJournal(address, corpusJournal()).link;
    const std::size_t start = link.find('=') + 1;
    int refused = 0;
    for (std::size_t at = start; at < link.size(); ++at) {
        std::string changed = link;
        // The new character differs from the old one, an 'A' becoming 'B', and is still of
        // base64url's alphabet, so the alphabet alone cannot give the change away.
        changed[at] = link[at] == 'A' ? 'B' : 'A';
        const replay::LinkRead read = replay::journalOfLink(changed, limit);
        EXPECT_TRUE(read.problem.starts_with("the link's journal is damaged: ")) << at << ": " << read.problem;
        refused += read.problem.empty() ? 0 : 1;
    }
    EXPECT_EQ(refused, static_cast<int>(link.size() - start));
}

TEST(JournalLink, EachLinkThatCannotBeReadGetsOneSentence)
{
    const std::string link = replay::linkOfJournal(address, corpusJournal()).link;
    // One byte past the limit. A run of equal bytes deflates to about a thousandth, so this link
    // stays short and is refused for what it inflates to, not for its own length.
    const std::string tooLarge = replay::linkOfJournal(address, std::string(limit + 1, '\n')).link;
    // The damaged links are cut from a good one. "Too long" is padded to longestLink + 1, the
    // 32001 its message counts. "A lone last character" drops the remainder by four and keeps one:
    // of 103 characters behind the '=', 103 - 3 + 1 = 101 stay, and the one left over holds 6
    // bits, too few for a byte. "AAAA" decodes to three zero bytes behind the deflated text.
    const struct {
        const char* what;
        std::string link;
        std::string problem;  // how it starts
    } cases[] = {
        {"too long", link + std::string(replay::longestLink - link.size() + 1, 'A'),
         "the link is 32001 characters long, longer than the 32000 a link may be to be shared safely: share the "
         "journal's file instead"},
        {"no journal in it", std::string(address) + "#speed=2", "the link holds no journal: its address has no "
                                                                "#journal= part"},
        {"another alphabet's character", link.substr(0, link.size() - 2) + "+A",
         "the link's journal is damaged: its character "},
        {"a lone last character", link.substr(0, link.size() - (link.size() - link.find('=') - 1) % 4 + 1),
         "the link's journal is damaged: its last character is not one"},
        {"cut short", link.substr(0, link.size() - 8), "the link's journal is damaged: "},
        {"bytes after its end", link + "AAAA", "the link's journal is damaged: bytes follow its deflated text"},
        {"empty", std::string(address) + "#journal=", "the link's journal is damaged: it ends before"},
        {"larger than a journal is", tooLarge, "the link's journal is larger than 1 MiB, which no game's journal is"},
    };
    for (const auto& each : cases) {
        const std::string problem = replay::journalOfLink(each.link, limit).problem;
        EXPECT_TRUE(problem.starts_with(each.problem)) << each.what << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << each.what;
    }
    // Making a link can fail too. A decimal digit holds about 3.3 bits, so 100000 digits without a
    // pattern deflate to some 41500 bytes at best, over 55000 characters in base64 and well past
    // 32000.
    std::string unrepeated;
    for (std::uint32_t word = 1; unrepeated.size() < 100000; word = word * 1664525 + 1013904223) {
        unrepeated += std::to_string(word);
    }
    EXPECT_TRUE(replay::linkOfJournal(address, unrepeated).problem.starts_with("the link is "));
}

TEST(JournalLink, ALinkIsTellingFromAPathByItsScheme)
{
    for (const char* link : {"https://example.org/#journal=eJ", "file:///tmp/index.html#journal=", "http:x#"}) {
        EXPECT_TRUE(replay::isLink(link)) << link;
    }
    for (const char* path : {"game.journal", "-", "/tmp/a#b", "#journal=eJ", "https://example.org/", "1http:x#",
                             "ht tp:x#", ":x#"}) {
        EXPECT_FALSE(replay::isLink(path)) << path;
    }
}

}  // namespace
