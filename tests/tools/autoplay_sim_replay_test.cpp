// The simulator's journals: a game recorded with --record replays through
// --replay to the result it was played to, every journal of tests/replay/
// replays and films to its final frame, and every command line or journal it
// cannot take gets one line and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/frame_digest.h"
#include "headless/control.h"
#include "host/program_restart.h"
#include "replay/build_identity.h"
#include "replay/journal_link.h"
#include "replay/player.h"
#include "tests/support/text_lines.h"
#include "tests/tools/gif_frames.h"
#include "tests/tools/simulator_process.h"
#include "tests/tools/simulator_reports.h"
#include "tools/autoplay_sim/report/report.h"

namespace {

// Counts whole lines by how they begin. Callers pass "check " with its trailing blank, so the
// count covers lines whose first word is exactly that and skips a longer word with the same start.
int linesStartingWith(const std::string& text, const std::string& prefix)
{
    int count = 0;
    for (const std::string& line : linesOf(text)) {
        count += line.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

// The value of a field of the replay's JSON report as written: a number, or a
// string with its quotes; "" when the report has no such field.
std::string field(const std::string& json, const std::string& name)
{
    // The key is matched as text, at its first occurrence and at any depth of nesting. To read a
    // field of a nested object that repeats an outer name, pass the report from that object on, as
    // the take-over test does for "played_on".
    const std::string key = "\"" + name + "\": ";
    const std::size_t start = json.find(key);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t value = start + key.size();
    // A string ends one past its closing quote, so its quotes are part of the result and callers
    // compare it with quoted(). A number ends before the next comma or brace: in "seed": 12,
    // "end": the value starts at the 1 and stops before the comma, giving 12.
    const std::size_t end = json[value] == '"' ? json.find('"', value + 1) + 1 : json.find_first_of(",}", value);
    return json.substr(value, end - value);
}

// The replay's JSON report but for the journal's name and the wall time.
std::string replayFacts(const std::string& json)
{
    // Keeps the stretch from the host up to the wall time, so whatever stands before the host, the
    // journal's name included, drops out. A text without a host comes back whole, so an error
    // output still shows up as a difference. Without "seconds" the length is huge and substr stops
    // at the end of the text.
    const std::size_t from = json.find(", \"host\": ");
    return from == std::string::npos ? json : json.substr(from, json.find(", \"seconds\": ") - from);
}

// Matches the form in which field() returns strings. It escapes nothing, so it suits texts without
// quotes or backslashes.
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The final frame of the journal replayed in this process, on the same layer.
std::string finalFrame(const std::string& journal)
{
    // The replay runs inside the test's own process, so the program is restarted before it, to
    // start clear of earlier play, and again after it, to leave nothing for the next caller.
    restartProgram();
    const replay::Outcome outcome = replay::replayText(journal);
    // Status 2 is a journal that was refused. A cut journal also passes here, because it still
    // leaves a frame to compare. EXPECT is needed because the ASSERT macros return without a
    // value, which a function returning a string cannot do.
    EXPECT_NE(replay::exitStatus(outcome.kind), 2) << outcome.message;
    // Taken before the second restart, while the window still shows where the journal ended.
    const std::string frame = frameLine(headless::mainWindow());
    restartProgram();
    return frame;
}

// A movie without frames gives a plain text that no frame line is expected to equal, so the
// comparison fails readably instead of calling back() on an empty vector.
std::string lastFrameOf(const GifFrames& movie)
{
    return movie.frames.empty() ? "no frame" : frameLine(movie.width, movie.height, movie.frames.back().screen);
}

// Game 0 is over within 200 pieces, game 1 goes on past 60; the journal
// replays from its file, from standard input and from its link.
TEST(SimulatorReplay, AGameRecordedReplaysToTheResultItWasPlayedTo)
{
    ScratchDirectory directory;
    // The two caps give both ways a game can end here, which exercises both sides of the
    // game_overs check below: 1 for the game that is over, 0 for the one stopped by its cap.
    for (const auto& [game, cap] : {std::pair{"0", "200"}, std::pair{"1", "60"}}) {
        const std::vector<std::string> run{"--game", game, "--max-pieces", cap, "--json"};
        const std::string journal = directory.path + "/game-" + game + ".journal";
        // Played without --record, as the reference that the recorded run must match line for
        // line.
        const SimulatorProcess::Ended played = runSimulator(run);
        const SimulatorProcess::Ended recorded = runSimulator(with(run, {"--record", journal}));
        // Stops the test here, since all that follows reads the journal and the report of this
        // run.
        ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
        EXPECT_EQ(gameLine(recorded.output, std::stoi(game)), gameLine(played.output, std::stoi(game)))
            << "recording leaves the game as it is";
        const std::vector<GameOutcome> games = gamesOf(recorded.output);
        // Guards front() and the dereference of its result on the next line.
        ASSERT_EQ(games.size(), 1u);
        const GameResult& result = *games.front().result;
        const std::string text = fileText(journal);
        EXPECT_TRUE(text.starts_with("qxstakko-journal 1\n")) << text.substr(0, 200);
        // The header has fixed places, counted from 0: the format at 0, the build at 2, the host
        // at 3 and, in a game that was taken over, its origin at 4. Other tests below index the
        // same places.
        EXPECT_EQ(linesOf(text)[3], "host simulator");

        const SimulatorProcess::Ended replayed = runSimulator({"--replay", journal, "--json"});
        EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
        EXPECT_EQ(replayed.errors, "");
        const std::string& report = replayed.output;
        EXPECT_EQ(field(report, "end"), quoted("replayed")) << report;
        EXPECT_EQ(field(report, "host"), quoted("simulator"));
        // The build comes from the simulator's process and is compared with the one linked into
        // this test, so both programs have to be built from the same sources.
        EXPECT_EQ(field(report, "build"), quoted(replay::gameBuild));
        EXPECT_EQ(field(report, "seed"), std::to_string(games.front().seed));
        // One checkpoint met for each "check " line of the file: a replay that skipped some would
        // report fewer.
        EXPECT_EQ(field(report, "checkpoints"), std::to_string(linesStartingWith(text, "check ")));
        // Journal lines are numbered from 1, so the number of the last line equals the count of
        // lines. Equality shows that the replay read to the end of the file.
        EXPECT_EQ(field(report, "last_line"), std::to_string(linesOf(text).size()));
        EXPECT_EQ(field(report, "pieces"), std::to_string(result.pieces)) << report;
        EXPECT_EQ(field(report, "rows_cleared"), std::to_string(result.rowsCleared));
        EXPECT_EQ(field(report, "notices"), std::to_string(result.notices));
        EXPECT_EQ(field(report, "game_overs"), result.end == GameEnd::gameOver ? "1" : "0") << endName(result.end);

        // The dash makes the replay read standard input, and the last argument names the file that
        // feeds it.
        const SimulatorProcess::Ended piped =
            runSimulator({"--replay", "-", "--json"}, SimulatorProcess::Output::pipe, journal);
        EXPECT_EQ(field(piped.output, "journal"), quoted("standard input")) << piped.errors;
        // The reports name their sources differently, so they are compared without the name and
        // the wall time; everything in between has to be equal.
        EXPECT_EQ(replayFacts(piped.output), replayFacts(report));
        const SimulatorProcess::Ended linked =
            runSimulator({"--replay", replay::linkOfJournal("https://example.org/qxstakko/", text).link, "--json"});
        EXPECT_EQ(field(linked.output, "journal"), quoted("the link")) << linked.errors;
        EXPECT_EQ(replayFacts(linked.output), replayFacts(report));
    }
}

// A movie ends on the frame the layer ends on, wherever the journal ends, or
// after --movie-pieces.
TEST(SimulatorReplay, AMovieEndsOnTheFrameTheReplayEndsOn)
{
    ScratchDirectory directory;
    const std::string recorded = directory.path + "/recorded.journal";
    ASSERT_EQ(runSimulator({"--game", "1", "--max-pieces", "40", "--record", recorded}).exitCode, 0);
    const std::string whole = fileText(recorded);
    const std::vector<std::string> lines = linesOf(whole);
    // The first third of the lines, rounded down: of 100 lines, 33 are kept. The header survives
    // and the program's end does not.
    const std::string cut = textOf(std::vector<std::string>(lines.begin(), lines.begin() + lines.size() / 3));
    const struct {
        const char* what;
        std::string journal;
        std::vector<std::string> options;
        std::string pieces;  // what the movie holds: a count, or "" for every piece the replay reached
    } cases[] = {
        {"to its end", whole, {}, ""},
        {"cut short", cut, {}, ""},
        {"20 pieces", whole, {"--movie-pieces", "20"}, "20"},
    };
    for (const auto& c : cases) {
        // Each case writes the journal and the movie under the same names, so a case's files have
        // to be read before the next one starts.
        const std::string journal = directory.write("game.journal", c.journal);
        const std::string gif = directory.path + "/game.gif";
        const SimulatorProcess::Ended replayed =
            runSimulator(with({"--replay", journal, "--json", "--movie", gif}, c.options));
        EXPECT_EQ(replayed.exitCode, 0) << c.what << ": " << replayed.errors;
        const GifFrames movie = readGifFrames(gif);
        ASSERT_EQ(movie.error, "") << c.what;
        // The comma after the number matters: without it a count of 12 would also be found in a
        // report of 120 frames.
        EXPECT_NE(replayed.output.find("\"frames\": " + std::to_string(movie.frames.size()) + ","), std::string::npos)
            << c.what << ": " << replayed.output;
        // Always the end of the whole journal given, even for the case that films only part of it.
        const std::string atEnd = finalFrame(c.journal);
        if (c.options.empty()) {
            EXPECT_EQ(lastFrameOf(movie), atEnd) << c.what;
        } else {
            // The recording goes on to 40 pieces, so a movie stopped at 20 has to end on another
            // frame. If the limit were ignored, the two frames would be equal and this would fail.
            EXPECT_NE(lastFrameOf(movie), atEnd) << c.what;
        }
        // Without a limit the movie has to hold as many pieces as the replay itself reports.
        const std::string pieces = c.pieces.empty() ? field(replayed.output, "pieces") : c.pieces;
        // Matched from the start of the movie object, since the replay has a "pieces" field of its
        // own that could be mistaken for the movie's.
        EXPECT_NE(replayed.output.find("\"movie\": {\"file\": " + quoted(gif) + ", \"pieces\": " + pieces + ","),
                  std::string::npos)
            << c.what << ": " << replayed.output;
    }
}

// The journals of tests/replay/, in the order of their names.
std::vector<std::filesystem::path> corpusJournals()
{
    std::vector<std::filesystem::path> journals;
    for (const auto& entry : std::filesystem::directory_iterator(QX_REPLAY_CORPUS)) {
        // The directory also holds the .frame files that belong to the journals.
        if (entry.path().extension() == ".journal") {
            journals.push_back(entry.path());
        }
    }
    // A directory iterator promises no order, so sorting keeps the runs and their failure messages
    // in the same order everywhere.
    std::sort(journals.begin(), journals.end());
    return journals;
}

// Recorded on the headless layer as hosts play: the help box mid-play, the
// no-placement notice, a game over and F2, automatic play at 0 ms.
TEST(SimulatorReplay, EveryCorpusJournalReplaysAndItsMovieEndsOnItsFinalFrame)
{
    ScratchDirectory directory;
    const std::vector<std::filesystem::path> journals = corpusJournals();
    // With an empty directory the loop would run no journal and the test would pass without
    // checking anything.
    ASSERT_FALSE(journals.empty()) << "no journal in " << QX_REPLAY_CORPUS;
    for (const std::filesystem::path& journal : journals) {
        const std::string name = journal.stem().string();
        const std::string gif = directory.path + "/" + name + ".gif";
        const SimulatorProcess::Ended replayed = runSimulator({"--replay", journal.string(), "--movie", gif, "--json"});
        EXPECT_EQ(replayed.exitCode, 0) << name << ": " << replayed.errors;
        EXPECT_EQ(field(replayed.output, "end"), quoted("replayed")) << name << ": " << replayed.output;
        EXPECT_EQ(field(replayed.output, "checkpoints"), std::to_string(linesStartingWith(fileText(journal), "check ")))
            << name;

        const GifFrames movie = readGifFrames(gif);
        ASSERT_EQ(movie.error, "") << name;
        // Each journal has its expected frame beside it, with the same stem and the extension
        // .frame. A new journal needs that file too. Unlike finalFrame(), this compares with a
        // stored result, so a change that alters both the replay and the movie alike is still
        // noticed.
        std::filesystem::path frame = journal;
        frame.replace_extension(".frame");
        // The stored file ends its line with a newline, which the frame line lacks.
        EXPECT_EQ(lastFrameOf(movie) + "\n", fileText(frame)) << name;
    }
}

// The journals a replay cannot play, or stops playing, made from one that it
// plays: each ends with its exit status and says so in one line.
TEST(SimulatorReplay, EveryJournalItCannotPlayGetsOneLineAndItsExitStatus)
{
    ScratchDirectory directory;
    const std::string recorded = directory.path + "/recorded.journal";
    ASSERT_EQ(runSimulator({"--game", "2", "--max-pieces", "40", "--record", recorded}).exitCode, 0);
    const std::vector<std::string> lines = linesOf(fileText(recorded));
    const auto changed = [&lines](std::size_t index, const std::string& line) {
        std::vector<std::string> copy = lines;
        copy[index] = line;
        return textOf(copy);
    };
    // Counted from 0, so this is the fifth checkpoint. The replay meets four and parts from the
    // journal at the fifth, which is what the messages checked after the loop say.
    const std::size_t check = nthLine(lines, "check ", 4);
    const std::string otherCheck = changed(check, "check 00000000");
    const std::string firstHalf = textOf(std::vector<std::string>(lines.begin(), lines.begin() + lines.size() / 2));
    const std::string here = "\"" + std::string(replay::gameBuild) + "\"";
    // The statuses fall into three groups: 2 for a journal refused before play, with no report; 0
    // for one that is merely cut short, with a report and no error; 1 for one that diverges, with
    // both a report and an error.
    const struct {
        const char* what;
        std::string journal;
        int exitCode;
        std::string error;  // the whole of standard error, the file's name put in for @
        std::string end;    // the report's "end", or "" for no report
    } cases[] = {
        {"another format", changed(0, "qxstakko-journal 3"), 2,
         "@: this journal is format 3 of build " + here + "; this program plays format 1 or 2 of build " + here, ""},
        {"another build", changed(2, "build \"0.9.0, sources 0000000000000000\" commit 1234"), 2,
         "@: this journal is format 1 of build \"0.9.0, sources 0000000000000000\"; this program plays format 1 or 2 "
         "of build " +
             here,
         ""},
        {"a line that does not read", changed(7, "idle kee F3"), 2, "@: line 8: ", ""},
        {"not a journal", "{\"seed\": 1, \"games\": 2}\n", 2, "@: line 1: not a journal: ", ""},
        {"an empty file", "", 2, "@: line 1: not a journal: it holds no whole line", ""},
        {"cut short", firstHalf, 0, "", "cut short"},
        {"a checkpoint of another game", otherCheck, 1, "@: the replay went another way at ", "diverged"},
    };
    for (const auto& c : cases) {
        const std::string journal = directory.write("hostile.journal", c.journal);
        const SimulatorProcess::Ended replayed = runSimulator({"--replay", journal, "--json"});
        EXPECT_EQ(replayed.exitCode, c.exitCode) << c.what << ": " << replayed.errors;
        std::string error = c.error;
        if (!error.empty()) {
            error = "autoplay_sim: " + journal + error.substr(1);
        }
        // Compared from the start, so a case may give just the beginning of its message. The count
        // of newlines below then holds the output to a single line, or to none where no error is
        // expected.
        EXPECT_TRUE(replayed.errors.starts_with(error)) << c.what << ": " << replayed.errors;
        EXPECT_EQ(std::count(replayed.errors.begin(), replayed.errors.end(), '\n'), error.empty() ? 0 : 1)
            << c.what << ": " << replayed.errors;
        // field() returns "" when there is no such field, so an empty end in the table asserts
        // that no report was printed.
        EXPECT_EQ(field(replayed.output, "end"), c.end.empty() ? "" : quoted(c.end)) << c.what;
    }

    // Without --json from here on, to check the wording of the plain report and of the error line.
    const SimulatorProcess::Ended diverged = runSimulator({"--replay", directory.write("hostile.journal", otherCheck)});
    EXPECT_NE(diverged.errors.find("went another way at line " + std::to_string(check + 1) + " ("), std::string::npos)
        << "it names the line: " << diverged.errors;
    EXPECT_NE(diverged.errors.find(" ms, after checkpoint 4): checkpoint 5 is 00000000 in the journal, "),
              std::string::npos)
        << "it names the time and the checkpoint: " << diverged.errors;
    EXPECT_NE(diverged.output.find("checkpoints       4 met, the last at line "), std::string::npos)
        << diverged.output;
    const SimulatorProcess::Ended halved = runSimulator({"--replay", directory.write("hostile.journal", firstHalf)});
    EXPECT_NE(halved.output.find("end               the journal ends at line " + std::to_string(lines.size() / 2) +
                                 " without the program's end"),
              std::string::npos)
        << "it says where it ended: " << halved.output;
}

// Taken over at a line or a time and played on in auto mode, with a piece
// cap: the report tells what the replay met and what was played after it;
// the game's journal names where it came from and replays whole, to the
// pieces of both. A moment past the journal's game is refused.
TEST(SimulatorReplay, AReplayTakenOverPlaysOnInAutoModeAndItsJournalReplaysWhole)
{
    ScratchDirectory directory;
    const std::string recorded = directory.path + "/recorded.journal";
    ASSERT_EQ(runSimulator({"--game", "1", "--max-pieces", "40", "--record", recorded}).exitCode, 0);
    // The same option takes both forms: a bare number is a line of the journal, and one with a
    // colon is a time, here one and a half seconds into the game.
    for (const char* moment : {"60", "0:01.5"}) {
        const std::string again = directory.path + "/again.journal";
        const SimulatorProcess::Ended taken = runSimulator(
            {"--replay", recorded, "--from", moment, "--auto", "--max-pieces", "25", "--record", again, "--json"});
        ASSERT_EQ(taken.exitCode, 0) << moment << ": " << taken.errors;
        EXPECT_EQ(taken.errors, "");
        const std::string& report = taken.output;
        EXPECT_EQ(field(report, "end"), quoted("taken over")) << report;
        // The part played after the take-over has its own object, whose "pieces" and "end" repeat
        // names of the outer report. Cutting the report here makes field() find the inner ones.
        // The ASSERT is needed because substr throws when given npos.
        const std::size_t playedOn = report.find("\"played_on\": {");
        ASSERT_NE(playedOn, std::string::npos) << report;
        const std::string play = report.substr(playedOn);
        // The cap counts the pieces played after the take-over, not those the replay had already
        // met.
        EXPECT_EQ(field(play, "pieces"), "25") << play;
        EXPECT_EQ(field(play, "end"), quoted("capped"));
        EXPECT_EQ(field(play, "journal"), quoted(again));
        // Read from the report, because a moment given as a time does not say which line it falls
        // on.
        const std::string line = field(play, "line");

        const std::string journal = fileText(again);
        // The origin is the fifth header line and gives the file's name without its directory.
        EXPECT_EQ(linesOf(journal)[4], "taken over from \"recorded.journal\" at line " + line) << moment;
        const SimulatorProcess::Ended replayed = runSimulator({"--replay", again, "--json"});
        EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
        EXPECT_EQ(field(replayed.output, "end"), quoted("replayed")) << replayed.output;
        // The outer "pieces" counts the replayed part alone. If the replay met 10 pieces before
        // the take-over, the new journal has to replay to 35.
        EXPECT_EQ(std::stoi(field(replayed.output, "pieces")), std::stoi(field(report, "pieces")) + 25)
            << replayed.output;
    }
    // The number has to stay beyond the last line of a 40-piece recording for this case to mean
    // anything.
    const SimulatorProcess::Ended late = runSimulator({"--replay", recorded, "--from", "99999", "--auto"});
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_EQ(late.errors, "autoplay_sim: " + recorded + ": its game ends before line 99999: nothing to take over\n");
    EXPECT_EQ(late.output, "");
}

// Each command line is refused with status 2, one exact message and nothing on standard output.
TEST(SimulatorReplay, CommandLinesItCannotRunGetOneLineBeforeAnything)
{
    // A journal that plays, so that a refusal comes from the options and not from the file.
    const std::string journal = std::string(QX_REPLAY_CORPUS) + "/auto_0ms.journal";
    const std::string cannotGo = " cannot go together: a replay plays the journal's game as it was recorded\n";
    // Most rows add one unfit option to an otherwise usable command line. The --resume row puts
    // --replay second and still expects it named first, so the message does not follow the order
    // of the arguments. File errors end in the system's own words, such as "Is a directory" when
    // the corpus directory itself is given as the journal.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--record", "game.journal"}, "--record needs --game: a journal holds one game\n"},
        {{"--games", "3", "--record", "game.journal"}, "--record needs --game: a journal holds one game\n"},
        {{"--game", "1", "--record", ""}, "--record needs a file name\n"},
        {{"--game", "1", "--record", "/nonexistent/game.journal"},
         "cannot write the journal /nonexistent/game.journal: No such file or directory\n"},
        {{"--replay", journal, "--games", "3"}, "--replay and --games" + cannotGo},
        {{"--replay", journal, "--game", "3"}, "--replay and --game" + cannotGo},
        {{"--replay", journal, "--seed", "3"}, "--replay and --seed" + cannotGo},
        {{"--replay", journal, "--max-pieces", "3"}, "--replay and --max-pieces" + cannotGo},
        {{"--replay", journal, "--jobs", "3"}, "--replay and --jobs" + cannotGo},
        {{"--replay", journal, "--shard", "0/3"}, "--replay and --shard" + cannotGo},
        {{"--replay", journal, "--per-game", "games.csv"}, "--replay and --per-game" + cannotGo},
        {{"--resume", "run.json", "--replay", journal}, "--replay and --resume" + cannotGo},
        {{"--replay", journal, "--record", "again.journal"}, "--replay and --record" + cannotGo},
        {{"--replay", journal, "--movie-pieces", "5"}, "--movie-pieces needs --movie\n"},
        {{"--replay", journal, "--from", "30"}, "--from is for --auto: the replay is taken over there\n"},
        {{"--replay", journal, "--auto"}, "--auto needs --from: the moment of the replay to play on from\n"},
        {{"--from", "30", "--auto"}, "--from and --auto take a replay over: give its journal with --replay\n"},
        {{"--replay", journal, "--from", "2:60", "--auto"},
         "--from takes a line or a time (523, 41.5s, 700ms, 2:05), not '2:60'\n"},
        {{"--replay", journal, "--from", "30", "--auto", "--movie", "a.gif"},
         "--auto and --movie cannot go together: film the replay alone\n"},
        {{"--replay", journal, "--from", "30", "--auto", "--games", "3"}, "--replay and --games" + cannotGo},
        {{"--replay", journal, "--from", "30", "--auto", "--record", "/nonexistent/game.journal"},
         "cannot write the journal /nonexistent/game.journal: No such file or directory\n"},
        {{"--replay", ""}, "--replay needs a file name\n"},
        {{"--replay", "/nonexistent/game.journal"},
         "cannot read the journal /nonexistent/game.journal: No such file or directory\n"},
        {{"--replay", QX_REPLAY_CORPUS}, "cannot read the journal " + std::string(QX_REPLAY_CORPUS) + ": Is a directory\n"},
        {{"--replay", journal, "--movie", "/nonexistent/game.gif"},
         "cannot write the movie to /nonexistent/game.gif: No such file or directory\n"},
        {{"merge", "--replay", journal}, "unknown option '--replay' of merge\n"},
    };
    for (const auto& c : cases) {
        const SimulatorProcess::Ended ended = runSimulator(c.arguments);
        EXPECT_EQ(ended.exitCode, 2) << c.error;
        // The whole text is compared, so a second message or a changed word fails the case.
        EXPECT_EQ(ended.errors, "autoplay_sim: " + c.error);
        EXPECT_EQ(ended.output, "") << c.error;
    }
}

// Failures while writing end with status 1, unlike a path that cannot be opened, which the
// command-line test expects to be refused with 2.
TEST(SimulatorReplay, AJournalOrAReportThatCannotBeWrittenFailsTheRun)
{
    // On Linux /dev/full opens normally and fails on writing with "No space left on device", so
    // the game starts and the error appears when the journal is written out.
    const SimulatorProcess::Ended recorded = runSimulator({"--game", "0", "--max-pieces", "20", "--record", "/dev/full"});
    EXPECT_EQ(recorded.exitCode, 1);
    EXPECT_EQ(recorded.errors, "autoplay_sim: cannot write the journal /dev/full: No space left on device\n");

    const std::string journal = std::string(QX_REPLAY_CORPUS) + "/game_over_f2.journal";
    using Output = SimulatorProcess::Output;
    // Here the journal is sound and the report has nowhere to go. The two outputs fail for
    // different system reasons, so just the common start of the message is compared.
    for (const Output output : {Output::deviceFull, Output::brokenPipe}) {
        const SimulatorProcess::Ended replayed = runSimulator({"--replay", journal}, output);
        EXPECT_EQ(replayed.exitCode, 1);
        EXPECT_TRUE(replayed.errors.starts_with("autoplay_sim: cannot write the report")) << replayed.errors;
    }
}

}  // namespace
