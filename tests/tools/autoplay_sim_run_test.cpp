// The simulator as a program: the same report whatever the number of workers,
// any game replayed alone, a killed or stopped run taken up again, and honest
// ends when a worker dies, a write fails, the user presses Ctrl+C, a scheduler
// sends SIGTERM, or the command line is wrong.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/text_lines.h"
#include "tests/tools/simulator_process.h"
#include "tests/tools/simulator_reports.h"
#include "tools/autoplay_sim/report/build_identity.h"

namespace {

// Reads the JSON report until its first game is in, so the workers are at work.
void waitForFirstGame(SimulatorProcess& simulator, std::string& read)
{
    // An empty string from readLine() is taken as the end of the output, so a run that ends
    // without a game leaves the loop and fails below.
    for (std::string line = simulator.readLine(); !line.empty(); line = simulator.readLine()) {
        // Each line gets its newline back: the tests add what wait() returns to this text and then
        // treat the two as one report.
        read += line + "\n";
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests for a prefix.
        if (line.rfind("{\"game\"", 0) == 0) {
            return;
        }
    }
    // FAIL() needs a function that returns void and leaves this one only: the calling test runs
    // on, with whatever was read so far.
    FAIL() << "no game finished:\n" << read;
}

// Plays the same six games with one worker and with four; --jobs is the one option that differs,
// so any other difference between the reports comes from how the games were shared out.
TEST(SimulatorRun, ReportIsTheSameForAnyNumberOfWorkers)
{
    const std::vector<std::string> run{"--games", "6", "--seed", "7", "--max-pieces", "150", "--json"};
    std::vector<std::string> oneWorker = run;
    oneWorker.insert(oneWorker.end(), {"--jobs", "1"});
    std::vector<std::string> fourWorkers = run;
    fourWorkers.insert(fourWorkers.end(), {"--jobs", "4"});

    const SimulatorProcess::Ended one = runSimulator(oneWorker);
    const SimulatorProcess::Ended four = runSimulator(fourWorkers);
    ASSERT_EQ(one.exitCode, 0) << one.errors;
    ASSERT_EQ(four.exitCode, 0) << four.errors;
    // The two reports do differ in their count of workers, as the next checks show, so
    // withoutTiming() has to take that out along with the times for this to hold.
    EXPECT_EQ(withoutTiming(one.output), withoutTiming(four.output));
    EXPECT_NE(one.output.find("\"workers\": 1,"), std::string::npos) << one.output;
    EXPECT_NE(four.output.find("\"workers\": 4,"), std::string::npos) << four.output;
    // Two reports that both left out a game would still be equal, so each of the games 0 to 5 is
    // looked for as well.
    for (int game = 0; game < 6; ++game) {
        EXPECT_NE(gameLine(one.output, game), "") << "game " << game << " missing:\n" << one.output;
    }
}

// Neither run names a seed, so both take the default one. Games are numbered from 0: --games 5
// plays 0 to 4, and --game 3 is the fourth of them.
TEST(SimulatorRun, OneGameAloneIsPlayedAsInTheWholeRun)
{
    const SimulatorProcess::Ended whole = runSimulator({"--games", "5", "--max-pieces", "150", "--json"});
    const SimulatorProcess::Ended alone = runSimulator({"--game", "3", "--max-pieces", "150", "--json"});
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;
    ASSERT_EQ(alone.exitCode, 0) << alone.errors;
    // gameLine() gives an empty string for a game it does not find, so without this check two
    // missing lines would compare as equal.
    ASSERT_NE(gameLine(whole.output, 3), "");
    EXPECT_EQ(gameLine(alone.output, 3), gameLine(whole.output, 3));
    EXPECT_NE(alone.output.find("\"games\": 1,"), std::string::npos) << alone.output;
}

// Eight games of up to 300 pieces for two workers should leave work in hand when the first game is
// reported, so that the kill falls in the middle of the run.
TEST(SimulatorRun, AKilledWorkerIsReportedWithTheGameItHeld)
{
    SimulatorProcess simulator({"--games", "8", "--max-pieces", "300", "--jobs", "2", "--json"});
    std::string read;
    waitForFirstGame(simulator, read);
    const std::vector<pid_t> workers = simulator.workers();
    // Fatal, because front() of an empty vector is undefined.
    ASSERT_FALSE(workers.empty());
    kill(workers.front(), SIGKILL);
    // The output returned here begins after the lines already read, so the report is the two parts
    // joined in that order.
    const SimulatorProcess::Ended ended = simulator.wait();
    const std::string report = read + ended.output;

    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_NE(ended.errors.find("(pid " + std::to_string(workers.front()) + ") was killed by signal 9"),
              std::string::npos)
        << ended.errors;
    // The worker almost always dies holding a game; another worker plays the rest.
    const std::size_t held = ended.errors.find("while playing game ");
    // A worker killed between two games holds none and the message then names none; the checks on
    // a lost game apply only when it does.
    if (held != std::string::npos) {
        // The phrase searched for is 19 characters long, so the number starts at held + 19; stoi
        // stops at the first character that is not a digit.
        const int game = std::stoi(ended.errors.substr(held + 19));
        EXPECT_NE(gameLine(report, game).find("\"lost\": \"worker"), std::string::npos) << report;
        EXPECT_NE(report.find("\"lost_games\": 1,"), std::string::npos) << report;
        // Of the 8 games one is lost with its worker and the other 7 count as played.
        EXPECT_NE(report.find("\"games\": 7,"), std::string::npos) << report;
    }
    // Holds whether or not a game was lost: the surviving side of the run must still get through
    // every game that was waiting.
    EXPECT_NE(report.find("\"not_played\": 0,"), std::string::npos) << report;
}

// Ctrl+C from a terminal, SIGTERM from a scheduler's time limit or cancel, and
// SIGHUP from a closed session each stop the run as Ctrl+C does: the games in
// hand cut short and reported, the report whole and marked interrupted, the
// shell's status for the signal, no worker left; and --resume finishes it into
// the report of the run uninterrupted. A scheduler signals every process of its
// job, the workers too.
TEST(SimulatorRun, StoppingSignalsLeaveAWholeReportThatResumeFinishes)
{
    ScratchDirectory directory;
    const std::vector<std::string> run{"--games", "20", "--max-pieces", "300", "--jobs", "2", "--json"};
    // The uninterrupted run is played once, before the loop, and serves as the reference for all
    // four cases.
    const SimulatorProcess::Ended whole = runSimulator(run);
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;
    // The status is 128 plus the signal's number, as a shell reports it: SIGINT is 2 and gives
    // 130, SIGTERM 15 and 143, SIGHUP 1 and 129.
    const struct {
        int signal;
        int status;
        bool toEveryProcess;
    } cases[] = {{SIGINT, 130, false}, {SIGTERM, 143, false}, {SIGHUP, 129, false}, {SIGTERM, 143, true}};
    for (const auto& c : cases) {
        const std::string name = std::string(strsignal(c.signal)) + (c.toEveryProcess ? " to every process" : "");
        SimulatorProcess simulator(run);
        std::string report;
        waitForFirstGame(simulator, report);
        // The process ids are taken while the run is still going, since they are needed after its
        // end to look for workers left behind.
        const std::vector<pid_t> workers = simulator.workers();
        // When the signal is for the simulator alone the loop goes over an empty vector and
        // signals no worker.
        for (const pid_t worker : c.toEveryProcess ? workers : std::vector<pid_t>{}) {
            kill(worker, c.signal);
        }
        // In the last case the workers have had the signal before the simulator gets it, so it may
        // see them stop before it knows that the run is being stopped.
        simulator.sendSignal(c.signal);
        const SimulatorProcess::Ended ended = simulator.wait();
        report += ended.output;

        EXPECT_EQ(ended.exitCode, c.status) << name << ": " << ended.errors;
        EXPECT_NE(report.find("\"interrupted\": true,"), std::string::npos) << name << ":\n" << report;
        // The first game was read before the signal was sent, so a count of zero would mean that
        // finished games were dropped.
        EXPECT_EQ(report.find("\"games\": 0,"), std::string::npos) << name << ":\n" << report;
        EXPECT_NE(report.find("\"end\": \"interrupted\""), std::string::npos)
            << name << ": the games in hand are cut short and reported, for the survival to count as censored:\n"
            << report;
        EXPECT_EQ(report.find("\"lost\""), std::string::npos) << name << ": no game is lost:\n" << report;
        // The last four characters close the JSON; substr() would throw on a shorter report, but
        // the game line already read makes it longer than that.
        EXPECT_EQ(report.substr(report.size() - 4), "}}}\n") << name << ": the report is whole";
        for (const pid_t worker : workers) {
            // Signal 0 delivers nothing and only asks whether the process can be signalled; a
            // result other than 0 means that the worker is gone.
            EXPECT_NE(kill(worker, 0), 0) << name << ": worker " << worker << " outlived the run";
        }
        const std::string stopped = directory.write("stopped.json", report);
        // The same options go with --resume, because a file from a run with another seed, number
        // of games or cap is refused.
        const SimulatorProcess::Ended resumed = runSimulator(with(run, {"--resume", stopped}));
        EXPECT_EQ(resumed.exitCode, 0) << name << ": " << resumed.errors;
        EXPECT_EQ(withoutTiming(resumed.output), withoutTiming(whole.output)) << name;
    }
}

TEST(SimulatorRun, AFailedWriteIsReportedAndFailsTheRun)
{
    ScratchDirectory directory;
    // A good report has to exist first, as the input of the merge command below; its own output
    // then is what cannot be written.
    const SimulatorProcess::Ended run = runSimulator({"--games", "2", "--max-pieces", "20", "--json"});
    const std::string report = directory.write("run.json", run.output);
    using Output = SimulatorProcess::Output;
    // Two outputs times three commands give six runs: the JSON report, the text report and a
    // merge, each against a full device and a broken pipe.
    for (const Output output : {Output::deviceFull, Output::brokenPipe}) {
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {"--games", "2", "--max-pieces", "20", "--json"},
                 {"--games", "2", "--max-pieces", "20"},
                 {"merge", report},
             }) {
            const SimulatorProcess::Ended ended = runSimulator(command, output);
            EXPECT_EQ(ended.exitCode, 1) << command.back();
            EXPECT_NE(ended.errors.find("autoplay_sim: cannot write the report"), std::string::npos)
                << command.back() << ": " << ended.errors;
            // A broken pipe would by default kill the process with SIGPIPE. Status 1 together with
            // this text shows that the write failed with an error which the program then reported.
            if (output == Output::brokenPipe) {
                EXPECT_NE(ended.errors.find("Broken pipe"), std::string::npos)
                    << command.back() << ": " << ended.errors;
            }
        }
    }
}

TEST(SimulatorRun, ARunKilledBySigkillAndResumedEqualsTheRunUninterrupted)
{
    ScratchDirectory directory;
    const std::vector<std::string> run{"--games", "6", "--seed", "3", "--max-pieces", "300", "--jobs", "2", "--json"};
    const SimulatorProcess::Ended whole = runSimulator(run);
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;

    SimulatorProcess doomed(run);
    std::string killed;
    waitForFirstGame(doomed, killed);
    // SIGKILL cannot be caught, so the simulator gets no chance to close its report: the file
    // holds just what had been written by then.
    doomed.sendSignal(SIGKILL);
    killed += doomed.wait().output;
    // Resuming a finished report would prove nothing about a killed one. The timing part comes
    // with the report's end, so finding it here means that the kill was too late.
    ASSERT_EQ(killed.find("\"timing\""), std::string::npos) << "the run was killed before its end:\n" << killed;
    const std::string file = directory.write("killed.json", killed);

    const SimulatorProcess::Ended resumed = runSimulator(with(run, {"--resume", file}));
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors;
    EXPECT_EQ(withoutTiming(resumed.output), withoutTiming(whole.output));
    // Stricter than the comparison above: the resumed run must begin with the killed run's text
    // byte for byte, times included.
    EXPECT_EQ(resumed.output.substr(0, killed.size()), killed) << "the finished games are taken as they are";

    // Only the seed differs in substance, 4 against 3, and that is enough for status 2. The number
    // of workers is left out here and the message does not mention it.
    const SimulatorProcess::Ended otherRun =
        runSimulator({"--games", "6", "--seed", "4", "--max-pieces", "300", "--json", "--resume", file});
    EXPECT_EQ(otherRun.exitCode, 2);
    EXPECT_EQ(otherRun.errors, "autoplay_sim: " + file +
                                   ": is the output of another run (seed 3, 6 games, at most 300 pieces a game) than "
                                   "this one (seed 4, 6 games, at most 300 pieces a game)\n");
}

// Each row carries its run's seed and cap: the row alone plays its game again,
// and records it as a journal that replays to the same end.
TEST(SimulatorRun, PerGameRecordsAreOneCsvRowAGameThatPlaysItAgainAlone)
{
    ScratchDirectory directory;
    const std::string csv = directory.path + "/games.csv";
    const SimulatorProcess::Ended run =
        runSimulator({"--games", "3", "--seed", "2", "--max-pieces", "60", "--json", "--per-game", csv});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string expected = "game,seed,pieces,rows,end,seconds,run_seed,max_pieces\n";
    // The expected rows are built from the JSON report of the same run, so the two outputs are
    // held against each other and not against fixed numbers.
    for (const GameOutcome& game : gamesOf(run.output)) {
        expected += std::to_string(game.game) + "," + std::to_string(game.seed) + "," +
                    std::to_string(game.result->pieces) + "," + std::to_string(game.result->rowsCleared) + "," +
                    endName(game.result->end) + ",";
        // The seconds are compared as text, so they must be printed with the same six decimals as
        // in the CSV file.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.6f", game.seconds);
        expected += std::string(seconds) + ",2,60\n";
    }
    ASSERT_EQ(directory.read("games.csv"), expected);

    // The header and three games make four lines, so the last one is the row of game 2.
    const std::vector<std::string> lines = linesOf(expected);
    std::vector<std::string> row;
    std::istringstream last(lines.back());
    // The cells follow the header: 0 game, 1 seed, 2 pieces, 3 rows, 4 end, 5 seconds, 6 run_seed,
    // 7 max_pieces.
    for (std::string cell; std::getline(last, cell, ',');) {
        row.push_back(cell);
    }
    ASSERT_EQ(row.size(), 8u);
    const std::string journal = directory.path + "/game.journal";
    // --seed takes the run's seed from cell 6, not the game's own seed from cell 1; the game's
    // seed follows from the run's seed and the game's number, which the check against row[1]
    // confirms.
    const SimulatorProcess::Ended alone =
        runSimulator({"--game", row[0], "--seed", row[6], "--max-pieces", row[7], "--record", journal, "--json"});
    ASSERT_EQ(alone.exitCode, 0) << alone.errors;
    const GameOutcome game = gamesOf(alone.output).at(0);
    EXPECT_EQ(std::to_string(game.seed), row[1]);
    EXPECT_EQ(std::to_string(game.result->pieces), row[2]);
    EXPECT_EQ(std::to_string(game.result->rowsCleared), row[3]);
    EXPECT_EQ(endName(game.result->end), row[4]);
    // The replay gets no seed and no cap: the journal alone must lead to the same pieces and rows.
    const SimulatorProcess::Ended replayed = runSimulator({"--replay", journal, "--json"});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_NE(replayed.output.find("\"pieces\": " + row[2] + ", \"rows_cleared\": " + row[3] + ","), std::string::npos)
        << replayed.output;
}

TEST(SimulatorRun, VersionNamesTheBuild)
{
    const SimulatorProcess::Ended version = runSimulator({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so anything printed beside the build's name would fail.
    EXPECT_EQ(version.output, "autoplay_sim " + std::string(programBuild) + "\n");
}

// Every command ends by one rule: 0 done; 1 the work ran and failed; 2 nothing
// ran, for a command line or an input refused before any game, which then
// reports nothing; 130 for Ctrl+C (the tests of Ctrl+C). Each failure is said.
TEST(SimulatorRun, EveryCommandEndsWithTheStatusOfTheRule)
{
    ScratchDirectory directory;
    const SimulatorProcess::Ended played = runSimulator({"--games", "2", "--max-pieces", "20", "--json"});
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    const std::string run = directory.write("run.json", played.output);
    const std::string journal = std::string(QX_REPLAY_CORPUS) + "/game_over_f2.journal";
    std::vector<std::string> lines = linesOf(fileText(journal));
    // One check line is overwritten: the journal can still be read, but its replay no longer
    // agrees. That is work which ran and failed, status 1, where a journal that cannot be read
    // gives 2.
    lines[nthLine(lines, "check ", 1)] = "check 00000000";
    const std::string diverging = directory.write("diverging.journal", textOf(lines));
    const std::string missing = directory.path + "/missing.json";
    // The directory none is not created, so no file can be opened there and the command is refused
    // with 2; /dev/full does open and fails only when written to, which gives 1.
    const std::string nowhere = directory.path + "/none/file";
    const std::vector<std::string> shortRun{"--games", "2", "--max-pieces", "20"};
    using Output = SimulatorProcess::Output;
    const std::string closed = "cannot write the report: standard output is closed";
    // A full device is noticed while writing, status 1, but a closed standard output before any
    // work, status 2. /dev/zero has no end, so the limit on a journal's size is what ends that
    // read.
    const struct {
        std::vector<std::string> arguments;
        int status;
        Output output = Output::pipe;
        std::string input = "/dev/null";
        std::string said = "";  // what standard error says, in part, when the case is not plain
    } cases[] = {
        {shortRun, 0},
        {{"merge", run}, 0},
        {{"compare", run, run}, 0},
        {{"--replay", journal}, 0},
        {{"--help"}, 0},
        {shortRun, 1, Output::deviceFull},
        {{"merge", run}, 1, Output::deviceFull},
        {{"compare", run, run}, 1, Output::deviceFull},
        {{"--replay", journal}, 1, Output::deviceFull},
        {{"--replay", diverging}, 1},
        {{"--game", "0", "--max-pieces", "20", "--record", "/dev/full"}, 1},
        {{"--games", "0"}, 2},
        {{"merge", "--verify"}, 2},
        {{"compare", run}, 2},
        {with(shortRun, {"--resume", missing}), 2},
        {{"merge", run, missing}, 2},
        {{"compare", run, missing}, 2},
        {{"--replay", missing}, 2},
        {{"--replay", "-"},
         2,
         Output::pipe,
         "/dev/zero",
         "cannot read the journal on standard input: larger than 64 MiB, which no game's journal is"},
        {{"--game", "0", "--record", nowhere}, 2},
        {with(shortRun, {"--per-game", nowhere}), 2},
        {{"merge", "--per-game", nowhere, run}, 2},
        {shortRun, 2, Output::closed, "/dev/null", closed},
        {{"merge", run}, 2, Output::closed, "/dev/null", closed},
        {{"compare", run, run}, 2, Output::closed, "/dev/null", closed},
        {{"--replay", journal}, 2, Output::closed, "/dev/null", closed},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const std::string& word : c.arguments) {
            command += " " + word;
        }
        // Each command runs in a process of its own, with the output and input its case asks for.
        const SimulatorProcess::Ended ended = runSimulator(c.arguments, c.output, c.input);
        EXPECT_EQ(ended.exitCode, c.status) << command << ": " << ended.errors;
        if (c.status != 0) {
            EXPECT_TRUE(ended.errors.starts_with("autoplay_sim: ")) << command << ": " << ended.errors;
        }
        EXPECT_NE(ended.errors.find(c.said), std::string::npos) << command << ": " << ended.errors;
        // Status 2 promises that nothing ran, so not even the beginning of a report may be on
        // standard output.
        if (c.status == 2) {
            EXPECT_EQ(ended.output, "") << command;
        }
    }
}

// The errors are compared whole, newline included, so a second line or a usage text after the
// message would fail.
TEST(SimulatorRun, BadInputGetsOneLineBeforeAnyGame)
{
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--fast"}, "autoplay_sim: unknown option '--fast'\n"},
        {{"--jobs", "0"}, "autoplay_sim: --jobs takes a whole number from 1 to 1024, not '0'\n"},
        {{"--movie", "/nonexistent/movie.gif"},
         "autoplay_sim: cannot write the movie to /nonexistent/movie.gif: No such file or directory\n"},
        {{"merge"}, "autoplay_sim: merge needs the shards' files\n"},
        {{"merge", "--fast", "shard-0.json"}, "autoplay_sim: unknown option '--fast' of merge\n"},
        {{"--shard", "0/2", "--shard", "1/2"}, "autoplay_sim: --shard is given twice: give it once\n"},
        {{"--resume", "/nonexistent/run.json"},
         "autoplay_sim: cannot read /nonexistent/run.json: No such file or directory\n"},
        {{"compare", "a.json"}, "autoplay_sim: compare takes two reports, A.json and B.json, not 1\n"},
    };
    // The shard and report files named in the cases are not created by the test: a wrong option or
    // a wrong number of files is reported before any of them is read.
    for (const auto& c : cases) {
        const SimulatorProcess::Ended ended = runSimulator(c.arguments);
        EXPECT_EQ(ended.exitCode, 2) << c.error;
        EXPECT_EQ(ended.errors, c.error);
        EXPECT_EQ(ended.output, "") << c.error;
    }
}

}  // namespace
