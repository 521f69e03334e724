// A replay taken over: played up to a moment, then handed to a host that
// plays on, whose game's journal is the replay's lines before the moment and
// then its own play, and replays whole, and can be taken over again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/frame_digest.h"
#include "headless/control.h"
#include "host/program_restart.h"
#include "replay/journal_reader.h"
#include "replay/player.h"
#include "tests/replay/scripted_play.h"
#include "tests/support/text_lines.h"

namespace {

using Kind = replay::Outcome::Kind;
using replay::Position;

constexpr std::time_t seconds = 1700000000;
constexpr int headerLines = 4;
constexpr int takenOverHeaderLines = 5;

// The help box opened mid-play, then a few pieces.
std::vector<ScriptStep> shortGame()
{
    return joined({placing(40), {{VK_F1, 300}}, placing(40)});
}

TakenOverRun takeOver(const std::string& journal, const Position& moment, const std::vector<ScriptStep>& steps,
                      bool canPlayOn = true)
{
    return takeOverRun(journal, "game.journal", moment, steps, seconds, canPlayOn);
}

struct Replayed {
    replay::Outcome outcome;
    std::string finalFrame;
};

Replayed replayed(const std::string& journal)
{
    restartProgram();
    Replayed run{replay::replayText(journal), ""};
    run.finalFrame = frameLine(headless::mainWindow());
    restartProgram();
    return run;
}

std::vector<std::string> eventLines(const std::string& journal, int header)
{
    const std::vector<std::string> lines = linesOf(journal);
    return std::vector<std::string>(lines.begin() + header, lines.end());
}

// Taken over at an idle line, inside a box, and at a time: the new journal
// keeps the replay's lines before the idle call handed over, names where it
// came from, replays whole to the frame its game ended on, and is taken over
// again as well.
TEST(TakeOver, TheGameTakenOverReplaysWholeAndCanBeTakenOverAgain)
{
    const std::string journal = recordRun(shortGame(), seconds).journal;
    const std::vector<std::string> lines = linesOf(journal);
    const std::int64_t midGame = replayed(journal).outcome.facts.time / 2;
    const std::size_t idle = nthLine(lines, "idle key ", 20);
    const std::size_t box = nthLine(lines, "box main ", 1);
    std::size_t afterBox = box;
    while (!lines[afterBox].starts_with("idle ")) {
        ++afterBox;
    }
    const struct {
        const char* what;
        Position moment;
        std::string said;  // how the message starts, where the moment tells
    } cases[] = {
        {"at an idle line", Position{Position::Kind::line, static_cast<std::int64_t>(idle)},
         "taken over at line " + std::to_string(idle + 1)},
        {"inside a box", Position{Position::Kind::line, static_cast<std::int64_t>(box + 1)},
         "line " + std::to_string(box + 1) + " is in the box of line " + std::to_string(box + 1) +
             ", which the journal answers first: taken over at line "},
        {"at a time", Position{Position::Kind::time, midGame}, ""},
    };
    for (const auto& each : cases) {
        const TakenOverRun first = takeOver(journal, each.moment, placing(6));
        EXPECT_EQ(first.outcome.kind, Kind::takenOver) << each.what << ": " << first.outcome.message;
        EXPECT_TRUE(first.outcome.message.starts_with(each.said)) << each.what << ": " << first.outcome.message;
        const replay::JournalRead read = replay::readJournal(first.journal);
        ASSERT_EQ(read.problem, "") << each.what;
        ASSERT_TRUE(read.journal.header.takenOver.has_value()) << each.what;
        EXPECT_EQ(read.journal.header.format, 2);
        EXPECT_EQ(read.journal.header.takenOver->journal, "game.journal");
        const int line = read.journal.header.takenOver->line;
        EXPECT_TRUE(lines[static_cast<std::size_t>(line - 1)].starts_with("idle ")) << each.what;
        if (each.moment.kind == Position::Kind::line) {
            EXPECT_EQ(line, static_cast<int>(each.what == cases[0].what ? idle + 1 : afterBox + 1)) << each.what;
        }
        const std::vector<std::string> kept(lines.begin() + headerLines, lines.begin() + line - 1);
        const std::vector<std::string> now = eventLines(first.journal, takenOverHeaderLines);
        EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + static_cast<long>(kept.size())), kept)
            << each.what;
        EXPECT_TRUE(now[kept.size()].starts_with("idle invalidate main 0 0 ")) << now[kept.size()];

        const Replayed whole = replayed(first.journal);
        EXPECT_EQ(whole.outcome.kind, Kind::replayed) << each.what << ": " << whole.outcome.message;
        EXPECT_EQ(whole.finalFrame, first.finalFrame) << each.what;

        const TakenOverRun again = takeOver(first.journal, Position{Position::Kind::line, line + 10}, placing(4));
        EXPECT_EQ(again.outcome.kind, Kind::takenOver) << each.what << ": " << again.outcome.message;
        const Replayed twice = replayed(again.journal);
        EXPECT_EQ(twice.outcome.kind, Kind::replayed) << each.what << ": " << twice.outcome.message;
        EXPECT_EQ(twice.finalFrame, again.finalFrame) << each.what;
    }
}

// A journal cut short at an idle call is taken over at its end; one whose
// game ended first is not taken over; a host that cannot play on leaves a
// stopped replay, the program ended.
TEST(TakeOver, AtTheEndOfAJournalCutShortAndNowhereElse)
{
    const std::string journal = recordRun(shortGame(), seconds).journal;
    const std::vector<std::string> lines = linesOf(journal);
    const std::size_t cut = nthLine(lines, "idle key ", 15) + 1;
    const std::string cutShort = textOf(std::vector<std::string>(lines.begin(), lines.begin() + cut));
    const Position late{Position::Kind::line, 100000};

    const TakenOverRun atEnd = takeOver(cutShort, late, placing(4));
    EXPECT_EQ(atEnd.outcome.kind, Kind::takenOver) << atEnd.outcome.message;
    EXPECT_EQ(atEnd.outcome.message, "the journal ends before line 100000: taken over at its end");
    const std::vector<std::string> now = eventLines(atEnd.journal, takenOverHeaderLines);
    EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + static_cast<long>(cut) - headerLines),
              std::vector<std::string>(lines.begin() + headerLines, lines.begin() + static_cast<long>(cut)));
    EXPECT_EQ(replayed(atEnd.journal).outcome.kind, Kind::replayed);

    const TakenOverRun ended = takeOver(journal, late, placing(4));
    EXPECT_EQ(ended.outcome.kind, Kind::replayed) << ended.outcome.message;
    EXPECT_EQ(ended.journal, "");

    const TakenOverRun refused = takeOver(journal, Position{Position::Kind::line, 40}, placing(4), false);
    EXPECT_EQ(refused.outcome.kind, Kind::stopped) << refused.outcome.message;
    EXPECT_TRUE(refused.outcome.message.ends_with(", where it was to be taken over")) << refused.outcome.message;
}

}  // namespace
