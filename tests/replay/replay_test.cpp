/*
 * Records scripted games on the headless layer, replays their journals and compares the frames and
 * the outcome, then alters recorded lines to see how a replay fails. A recording's journal text
 * goes through replayText, which runs the program again and reports its steps to a callback; the
 * callback collects frame digests or stops the run. The program runs inside the test's own
 * process, so restartProgram stands before and after each replay to keep one run's state out of
 * the next. Other tests cover journals as files: flushed, unwritable, too large, from standard
 * input, and those kept in the corpus directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "harness/frame_digest.h"
#include "headless/control.h"
#include "host/program_restart.h"
#include "replay/build_identity.h"
#include "replay/journal_clock.h"
#include "replay/journal_file.h"
#include "replay/journal_reader.h"
#include "replay/journal_sink.h"
#include "replay/recorder.h"
#include "replay/player.h"
#include "tests/replay/scripted_play.h"
#include "tests/support/text_lines.h"

namespace {

using Kind = replay::Outcome::Kind;

// A short game by hand with the help box opened in it and automatic play.
std::vector<ScriptStep> shortGame()
{
    // Other tests lean on this game's make-up. It must have more than 100 waits, a box whose lines
    // can be altered, and at least three checks and three "idle key F," lines for nthLine to find.
    return joined({placing(40), {{VK_F1, 300}}, placing(10), {{VK_F3, 200}}, repeated(VK_NEXT, 100, 3),
                   {{VK_F3, 900}}, placing(20)});
}

// What a replay showed, in the same terms as a RecordedRun, so the two can be compared field by
// field.
struct Replayed {
    replay::Outcome outcome;
    std::vector<std::uint64_t> frames;  // at each idle call and each box opened
    std::string finalFrame;
};

// Replays a journal from a fresh start and leaves the program at a fresh start, whatever the
// outcome was.
Replayed replayed(const std::string& journal)
{
    restartProgram();
    Replayed run;
    run.outcome = replay::replayText(journal, [&run](const replay::Step& step) {
        // Digests are taken at the same moments as in the recording. A digest at another kind of
        // step would shift the list, and the comparison would fail from there on.
        if (step.kind == replay::Step::Kind::idle || step.kind == replay::Step::Kind::boxOpened) {
            run.frames.push_back(frameDigest(headless::mainWindow()));
        }
        // True lets the replay go on; false would stop it with the outcome "stopped".
        return true;
    });
    // Taken before the restart below, since it has to show how this run ended.
    run.finalFrame = frameLine(headless::mainWindow());
    restartProgram();
    return run;
}

TEST(Replay, ARecordedGameReplaysWithTheSameFrameAtEveryWait)
{
    const RecordedRun recorded = recordRun(shortGame(), 1700000000);
    const Replayed replay = replayed(recorded.journal);

    EXPECT_EQ(replay.outcome.kind, Kind::replayed) << replay.outcome.message;
    // These lower bounds keep a run that stopped early from passing just because both sides are
    // equally short.
    EXPECT_GT(replay.outcome.facts.checkpoints, 10);
    EXPECT_GT(replay.outcome.facts.pieces, 10);
    // Lines count from 1, so the last line's number is also the number of lines.
    EXPECT_EQ(replay.outcome.facts.lastLine, static_cast<int>(linesOf(recorded.journal).size()));
    // Stops the test here if too little was recorded, as two empty lists would compare equal
    // below.
    ASSERT_GT(recorded.frames.size(), 100u);
    EXPECT_EQ(replay.frames, recorded.frames);
    EXPECT_EQ(replay.finalFrame, recorded.finalFrame);
}

// Each way a journal cannot be played, or stops being played, ends the replay
// with its kind of outcome and one line; the program always runs to its end.
// A line that reads but that no run could make is refused as one that does
// not, with its number: a box or an answer at another time than the clock's
// there, an answer with no button of its box.
TEST(Replay, EveryRefusalEndsTheRunWithOneLine)
{
    const std::string journal = recordRun(shortGame(), 1700000000).journal;
    const std::vector<std::string> lines = linesOf(journal);
    struct Case {
        const char* what;
        // Makes the journal's text when the case runs. The lambdas hold the locals of this test by
        // reference, so they must not outlive it.
        std::function<std::string()> journal;
        Kind kind;
        // Parts that must each be found somewhere in the one message.
        std::vector<std::string> said;
    };
    // Takes an index from 0 and works on a copy, so one case's change does not reach the next.
    const auto changed = [&lines](std::size_t index, const std::string& line) {
        std::vector<std::string> copy = lines;
        copy[index] = line;
        return textOf(copy);
    };
    const auto at = [](std::size_t index) { return "line " + std::to_string(index + 1) + ": "; };
    // nthLine counts from 0, so this is the third check line, despite its name; the case below
    // therefore expects "checkpoint 3" and "after checkpoint 2".
    const std::size_t firstCheck = nthLine(lines, "check ", 2);
    const std::size_t key = nthLine(lines, "idle key F,", 2);
    const std::size_t idle = nthLine(lines, "idle catchup", 5);
    const std::size_t secondRead = nthLine(lines, "clock ", 0);
    const std::size_t helpBox = nthLine(lines, "box main ", 1);
    const std::size_t answer = nthLine(lines, "answer ", 1);
    // Splits the box line between its two quoted texts: of box main "X" "hi" at 5 the caption part
    // is box main "X", closing quote kept, and the text part is the rest with its leading space.
    // Either half can then be replaced and joined to the other.
    const std::string helpCaption = lines[helpBox].substr(0, lines[helpBox].find("\" \"") + 1);
    const std::string helpText = lines[helpBox].substr(helpCaption.size());
    const std::string answeredAt = lines[answer].substr(lines[answer].find(" at ") + 4);
    // Searched from the end, because the box's own text may hold " at " too. The 4 skips those
    // four characters, leaving the number.
    const std::string openedAt = lines[helpBox].substr(lines[helpBox].rfind(" at ") + 4);
    // The kinds tell two failures apart: diverged, where the program does something other than the
    // journal says, and unreadable, where a line cannot be right in itself or where it stands.
    // "Cut in a line" takes the last 3 characters and with them the line feed, so the last line is
    // dropped and the one before it is named. "Another key" swaps the first 10 characters, "idle
    // key F", and keeps the calls behind them.
    const std::vector<Case> cases{
        {"another format", [&] { return changed(0, "qxstakko-journal 3"); }, Kind::refused,
         {"this journal is format 3 of build \"" + std::string(replay::gameBuild) + "\"",
          "this program plays format 1 or 2 of build"}},
        {"another build", [&] { return changed(2, "build \"0.9.0, sources 0000000000000000\" commit abc"); },
         Kind::refused, {"format 1 of build \"0.9.0, sources 0000000000000000\"", replay::gameBuild}},
        {"a line that does not read", [&] { return changed(7, "idle kee F"); }, Kind::unreadable, {"line 8: "}},
        {"cut short",
         [&] { return textOf(std::vector<std::string>(lines.begin(), lines.begin() + lines.size() / 2)); },
         Kind::cutShort, {"ends at line " + std::to_string(lines.size() / 2), "cut short"}},
        {"cut in a line", [&] { return journal.substr(0, journal.size() - 3); }, Kind::cutShort,
         {"ends at line " + std::to_string(lines.size() - 1)}},
        {"another digest", [&] { return changed(firstCheck, "check 00000000"); }, Kind::diverged,
         {"the replay went another way at line " + std::to_string(firstCheck + 1) + " (",
          " ms, after checkpoint 2): checkpoint 3 is 00000000 in the journal, "}},
        {"another key", [&] { return changed(key, "idle key S" + lines[key].substr(10)); }, Kind::diverged,
         {"went another way at line ", "checkpoint"}},
        {"a clock read missing",
         [&] {
             // With this line gone the journal's next event is an idle call, while the program
             // still asks for the clock.
             std::vector<std::string> copy = lines;
             copy.erase(copy.begin() + static_cast<long>(secondRead));
             return textOf(copy);
         },
         Kind::diverged, {"the program reads the clock where the journal has an idle call"}},
        {"another box text, long", [&] { return changed(helpBox, helpCaption + " \"other\" at " + openedAt); },
         Kind::diverged, {"(", " ms, after checkpoint ", "): the box's text is not the journal's"}},
        {"another box caption, short", [&] { return changed(helpBox, "box main \"X\"" + helpText); },
         Kind::diverged, {"the box's caption is not the journal's: \"\\xb0\\xef\\xd6\\xfa\" where the journal has \"X\""}},
        {"another box owner", [&] { return changed(helpBox, "box none" + lines[helpBox].substr(8)); },
         Kind::diverged, {"the box's owner is the main window, the journal's none"}},
        {"an idle call that gives nothing", [&] { return changed(idle, "idle advance 0"); }, Kind::unreadable,
         {at(idle) + "the idle call gives the program nothing to do"}},
        {"a box opened at another time",
         [&] { return changed(helpBox, lines[helpBox].substr(0, lines[helpBox].rfind(" at ")) + " at 1"); },
         Kind::unreadable, {at(helpBox) + "the box opens at " + openedAt + " ms, not at 1 ms"}},
        {"a box answered at another time", [&] { return changed(answer, "answer 1 at 999999"); },
         Kind::unreadable, {at(answer) + "the box is answered at 999999 ms, where the clock reads " + answeredAt + " ms"}},
        {"an OK box answered with Cancel", [&] { return changed(answer, "answer 2 at " + answeredAt); },
         Kind::unreadable,
         {at(answer) + "answer 2 is no button of the box of line " + std::to_string(helpBox + 1) +
          ", which has OK (1)"}},
        {"a box answered with no button", [&] { return changed(answer, "answer 0 at " + answeredAt); },
         Kind::unreadable, {at(answer) + "answer 0 is no button"}},
    };
    for (const Case& each : cases) {
        const replay::Outcome outcome = replayed(each.journal()).outcome;
        EXPECT_EQ(outcome.kind, each.kind) << each.what << ": " << outcome.message;
        EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << each.what;
        // Keeps a message short even when a box's text is long: that case expects no quotation,
        // while the short caption "X" is quoted with its counterpart.
        EXPECT_LT(outcome.message.size(), 160u) << each.what << ": " << outcome.message;
        for (const std::string& part : each.said) {
            EXPECT_NE(outcome.message.find(part), std::string::npos) << each.what << ": " << outcome.message;
        }
    }
}

TEST(Replay, TheExitStatusOfEachKindOfOutcome)
{
    // 0 where the journal held as far as it was played, 1 where the program went another way, 2
    // where the journal could not be played.
    const std::vector<std::pair<Kind, int>> statuses{{Kind::replayed, 0},  {Kind::cutShort, 0}, {Kind::stopped, 0},
                                                     {Kind::diverged, 1},  {Kind::refused, 2},  {Kind::unreadable, 2}};
    for (const auto& [kind, status] : statuses) {
        EXPECT_EQ(replay::exitStatus(kind), status);
    }
}

// A host stopping the replay ends the program at once, wherever it is.
TEST(Replay, AHostThatStopsEndsTheRun)
{
    const std::string journal = recordRun(shortGame(), 1700000000).journal;
    for (const replay::Step::Kind stopAt : {replay::Step::Kind::idle, replay::Step::Kind::boxOpened}) {
        restartProgram();
        int idleCalls = 0;
        const replay::Outcome outcome = replay::replayText(journal, [&](const replay::Step& step) {
            idleCalls += step.kind == replay::Step::Kind::idle;
            // False comes at a step of the wanted kind once 20 idle calls have been counted: the
            // 20th idle call itself, or the first box opened after that many. The game is then
            // well under way.
            return step.kind != stopAt || idleCalls < 20;
        });
        EXPECT_EQ(outcome.kind, Kind::stopped) << outcome.message;
        // The main window must be gone, which shows that the program itself ended and was not just
        // left waiting.
        EXPECT_FALSE(headless::window(headless::mainWindow()).exists);
        restartProgram();
    }
}

// The journal file is flushed line by line: a program that dies in the middle
// of a game leaves a journal that reads, and replays up to its last line.
TEST(ReplayDeathTest, AJournalOfAProgramThatDiedReplaysToItsLastLine)
{
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "died.journal";
    // Below the more than 100 waits the same game is shown to have above, so the abort falls
    // inside the game.
    constexpr int wellBeforeTheEnd = 60;
    // The block runs in a child process, so the abort ends the child and not the test. An abort
    // runs no destructors, so the file holds just what was flushed by then, and it stays on disk
    // for the parent to read.
    EXPECT_DEATH(
        {
            replay::fixClock(1700000000);
            ScriptedHost host(ScriptHand(shortGame(), 1), 1);
            int waits = 0;
            host.onWait([&waits] {
                if (++waits == wellBeforeTheEnd) {
                    std::abort();
                }
            });
            replay::FileSink sink(path.string());
            replay::Recorder recorder(sink, "headless");
            headless::runProgram();
        },
        "");
    const std::string journal = fileText(path);
    const replay::JournalRead read = replay::readJournal(journal);
    EXPECT_EQ(read.problem, "");
    // No end line was written, yet the lines that are there read without a problem.
    EXPECT_FALSE(read.journal.ended);
    const Replayed replay = replayed(journal);
    EXPECT_EQ(replay.outcome.kind, Kind::cutShort) << replay.outcome.message;
    EXPECT_EQ(replay.outcome.facts.lastLine, static_cast<int>(linesOf(journal).size()));
    std::filesystem::remove(path);
}

TEST(Replay, AJournalThatCannotBeWrittenSaysWhichFileAndWhy)
{
    // The directory does not exist, so the file cannot be opened. The sink throws nothing: the
    // write is accepted, and the reason is there to be asked for afterwards.
    replay::FileSink sink("/nonexistent/game.journal");
    sink.write("a line");
    EXPECT_EQ(sink.error(), "cannot write the journal /nonexistent/game.journal: No such file or directory");
}

// A journal named on a command line, from its file or from standard input:
// read up to the byte at the limit, and past it refused at once, without
// reading on, as is a device that never ends; every refusal one line that
// names the file.
TEST(JournalFile, ReadsUpToTheLimitAndRefusesInOneLineNamingTheFile)
{
    const std::filesystem::path scratch = std::filesystem::path(testing::TempDir()) / "journal_file";
    std::filesystem::create_directories(scratch);
    // Makes a file of exactly this many bytes. resize_file needs a file that exists, so an empty
    // one is created first, then grown with zero bytes.
    const auto sized = [&scratch](const char* name, std::uintmax_t bytes) {
        const std::filesystem::path path = scratch / name;
        std::ofstream{path};
        std::filesystem::resize_file(path, bytes);
        return path.string();
    };
    const std::string journal = std::string(QX_REPLAY_CORPUS) + "/game_over_f2.journal";
    const std::string atLimit = sized("at-limit.journal", replay::largestJournalBytes);
    const std::string pastLimit = sized("past-limit.journal", replay::largestJournalBytes + 1);
    const std::string missing = (scratch / "missing.journal").string();
    const std::string tooLarge = ": larger than 64 MiB, which no game's journal is";
    // The pair at and past the limit fixes it as inclusive: the first file is read and refused for
    // its content, the second for its size. /dev/zero has no size to ask for, so the reader has to
    // count as it reads.
    const struct {
        std::string path;
        std::string problem;  // how it starts; "" for none
    } cases[] = {
        {journal, ""},
        {atLimit, atLimit + ": line 1: not a journal"},
        {pastLimit, "cannot read the journal " + pastLimit + tooLarge},
        {"/dev/zero", "cannot read the journal /dev/zero" + tooLarge},
        {missing, "cannot read the journal " + missing + ": No such file or directory"},
        {scratch.string(), "cannot read the journal " + scratch.string() + ": Is a directory"},
    };
    for (const auto& c : cases) {
        const replay::JournalFile read = replay::readJournalFile(c.path);
        // Every text starts with "", so the second half is needed: where no problem is expected,
        // none may be given.
        EXPECT_TRUE(read.problem.starts_with(c.problem) && (c.problem.empty() == read.problem.empty()))
            << c.path << ": " << read.problem;
        EXPECT_EQ(read.problem.find('\n'), std::string::npos) << c.path;
    }
    const replay::JournalFile fromFile = replay::readJournalFile(journal);
    EXPECT_GT(fromFile.journal.events.size(), 0u);
    // Puts the journal's file in place of this process's standard input, which is what the name
    // "-" reads. The result must match the same file read by its path.
    ASSERT_NE(std::freopen(journal.c_str(), "rb", stdin), nullptr);
    const replay::JournalFile fromInput = replay::readJournalFile("-");
    EXPECT_EQ(fromInput.name, "standard input");
    EXPECT_EQ(fromInput.problem, "");
    EXPECT_EQ(fromInput.journal.events.size(), fromFile.journal.events.size());
    ASSERT_NE(std::freopen("/dev/zero", "rb", stdin), nullptr);
    EXPECT_EQ(replay::readJournalFile("-").problem, "cannot read the journal on standard input" + tooLarge);
    // Leaves standard input on a device that ends at once, so that a later read in this process
    // does not meet /dev/zero.
    ASSERT_NE(std::freopen("/dev/null", "rb", stdin), nullptr);
    std::filesystem::remove_all(scratch);
}

// The journals of this directory, recorded as hosts play, replay with every
// checkpoint met and end on the frame kept beside each. When the game's own
// sources change they name another build: make_replay_corpus writes them anew.
TEST(ReplayCorpus, EveryJournalReplaysToItsFinalFrame)
{
    // Counted so that a directory without journals fails at the end instead of passing with
    // nothing replayed.
    int journals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QX_REPLAY_CORPUS)) {
        if (entry.path().extension() != ".journal") {
            continue;
        }
        ++journals;
        const std::string name = entry.path().stem().string();
        const Replayed replay = replayed(fileText(entry.path()));
        EXPECT_EQ(replay.outcome.kind, Kind::replayed)
            << name << ": " << replay.outcome.message
            << " (after a change of the game's sources: build/linux/tests/replay/make_replay_corpus tests/replay)";
        // The frame at the end is compared below; this makes sure there were checkpoints on the
        // way to it too.
        EXPECT_GT(replay.outcome.facts.checkpoints, 0) << name;
        std::filesystem::path frame = entry.path();
        // replace_extension changes the path it is called on, hence the copy of the entry's path.
        frame.replace_extension(".frame");
        // make_replay_corpus writes a line feed behind the frame, so one is added here before
        // comparing.
        EXPECT_EQ(replay.finalFrame + "\n", fileText(frame)) << name;
    }
    EXPECT_GT(journals, 0) << "no journal in " << QX_REPLAY_CORPUS;
}

}  // namespace
