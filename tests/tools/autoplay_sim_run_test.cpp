// The simulator as a program: the same report whatever the number of workers,
// any game replayed alone, shards merged into the report of their run, and
// honest ends when a worker dies, a write fails, the user presses Ctrl+C, a
// shard is missing or foreign, or the command line is wrong.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report.h"
#include "simulator_process.h"

namespace {

// The report up to its timing figures, the one part that changes from run to run.
std::string withoutTiming(const std::string& json)
{
    return json.substr(0, json.find("\"timing\""));
}

// The line of the JSON report that tells of one game.
std::string gameLine(const std::string& json, int game)
{
    const std::size_t start = json.find("{\"game\": " + std::to_string(game) + ",");
    return start == std::string::npos ? "" : json.substr(start, json.find('}', start) - start + 1);
}

// Reads the JSON report until its first game is in, so the workers are at work.
void waitForFirstGame(SimulatorProcess& simulator, std::string& read)
{
    for (std::string line = simulator.readLine(); !line.empty(); line = simulator.readLine()) {
        read += line + "\n";
        if (line.rfind("{\"game\"", 0) == 0) {
            return;
        }
    }
    FAIL() << "no game finished:\n" << read;
}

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
    EXPECT_EQ(withoutTiming(one.output), withoutTiming(four.output));
    EXPECT_NE(one.output.find("\"workers\": 1,"), std::string::npos) << one.output;
    EXPECT_NE(four.output.find("\"workers\": 4,"), std::string::npos) << four.output;
    for (int game = 0; game < 6; ++game) {
        EXPECT_NE(gameLine(one.output, game), "") << "game " << game << " missing:\n" << one.output;
    }
}

TEST(SimulatorRun, OneGameAloneIsPlayedAsInTheWholeRun)
{
    const SimulatorProcess::Ended whole = runSimulator({"--games", "5", "--max-pieces", "150", "--json"});
    const SimulatorProcess::Ended alone = runSimulator({"--game", "3", "--max-pieces", "150", "--json"});
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;
    ASSERT_EQ(alone.exitCode, 0) << alone.errors;
    ASSERT_NE(gameLine(whole.output, 3), "");
    EXPECT_EQ(gameLine(alone.output, 3), gameLine(whole.output, 3));
    EXPECT_NE(alone.output.find("\"games\": 1,"), std::string::npos) << alone.output;
}

TEST(SimulatorRun, AKilledWorkerIsReportedWithTheGameItHeld)
{
    SimulatorProcess simulator({"--games", "8", "--max-pieces", "300", "--jobs", "2", "--json"});
    std::string read;
    waitForFirstGame(simulator, read);
    const std::vector<pid_t> workers = simulator.workers();
    ASSERT_FALSE(workers.empty());
    kill(workers.front(), SIGKILL);
    const SimulatorProcess::Ended ended = simulator.wait();
    const std::string report = read + ended.output;

    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_NE(ended.errors.find("(pid " + std::to_string(workers.front()) + ") was killed by signal 9"),
              std::string::npos)
        << ended.errors;
    // The worker almost always dies holding a game; another worker plays the rest.
    const std::size_t held = ended.errors.find("while playing game ");
    if (held != std::string::npos) {
        const int game = std::stoi(ended.errors.substr(held + 19));
        EXPECT_NE(gameLine(report, game).find("\"lost\": \"worker"), std::string::npos) << report;
        EXPECT_NE(report.find("\"lost_games\": 1,"), std::string::npos) << report;
        EXPECT_NE(report.find("\"games\": 7,"), std::string::npos) << report;
    }
    EXPECT_NE(report.find("\"not_played\": 0,"), std::string::npos) << report;
}

TEST(SimulatorRun, CtrlCStopsTheWorkersAndSummarizesTheFinishedGames)
{
    SimulatorProcess simulator({"--games", "200", "--max-pieces", "300", "--jobs", "2", "--json"});
    std::string read;
    waitForFirstGame(simulator, read);
    const std::vector<pid_t> workers = simulator.workers();
    simulator.sendSignal(SIGINT);
    const SimulatorProcess::Ended ended = simulator.wait();
    const std::string report = read + ended.output;

    EXPECT_EQ(ended.exitCode, 130) << ended.errors;
    EXPECT_NE(report.find("\"interrupted\": true,"), std::string::npos) << report;
    EXPECT_EQ(report.find("\"games\": 0,"), std::string::npos) << report;
    EXPECT_EQ(report.substr(report.size() - 4), "}}}\n") << "the report is whole";
    for (const pid_t worker : workers) {
        EXPECT_NE(kill(worker, 0), 0) << "worker " << worker << " outlived the run";
    }
}

TEST(SimulatorRun, AFailedWriteIsReportedAndFailsTheRun)
{
    for (const SimulatorProcess::Output output : {SimulatorProcess::Output::deviceFull, SimulatorProcess::Output::closed}) {
        for (const char* format : {"--json", "--no-progress"}) {
            const SimulatorProcess::Ended ended = runSimulator({"--games", "2", "--max-pieces", "20", format}, output);
            EXPECT_EQ(ended.exitCode, 1) << format;
            EXPECT_NE(ended.errors.find("autoplay_sim: cannot write the report"), std::string::npos)
                << format << ": " << ended.errors;
        }
    }
}

// A directory of its own for one test's files, removed with them.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        char name[] = "/tmp/autoplay_sim_shards_XXXXXX";
        path = mkdtemp(name);
    }
    ~ScratchDirectory()
    {
        std::filesystem::remove_all(path);
    }
    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::string path;
};

std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more)
{
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// The text report without the lines of timing figures.
std::string withoutTimingLines(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("time ", 0) != 0 && line.rfind("advise latency ", 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

const std::vector<std::string> shardedRun{"--games", "12", "--seed", "5", "--max-pieces", "120"};

// The output of shard k of four of shardedRun.
std::string playShard(int k, const std::vector<std::string>& run = shardedRun)
{
    const SimulatorProcess::Ended shard = runSimulator(with(run, {"--shard", std::to_string(k) + "/4", "--jobs", "1"}));
    EXPECT_EQ(shard.exitCode, 0) << shard.errors;
    return shard.output;
}

TEST(SimulatorShards, MergedInAnyOrderTheyReportAsTheRunOnOneMachine)
{
    ScratchDirectory directory;
    std::vector<std::string> files;
    for (int k = 0; k < 4; ++k) {
        files.push_back(directory.write("shard-" + std::to_string(k) + ".json", playShard(k)));
    }
    const std::vector<std::string> shuffled{files[2], files[0], files[3], files[1]};
    const SimulatorProcess::Ended json = runSimulator(with({"merge", "--json"}, shuffled));
    const SimulatorProcess::Ended text = runSimulator(with({"merge", "--progress"}, shuffled));
    const SimulatorProcess::Ended oneJson = runSimulator(with(shardedRun, {"--json", "--jobs", "2"}));
    const SimulatorProcess::Ended oneText = runSimulator(with(shardedRun, {"--jobs", "2"}));

    ASSERT_EQ(json.exitCode, 0) << json.errors;
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    EXPECT_EQ(withoutTiming(json.output), withoutTiming(oneJson.output));
    EXPECT_EQ(withoutTimingLines(text.output), withoutTimingLines(oneText.output));
    EXPECT_NE(gameLine(json.output, 11), "") << json.output;
    EXPECT_NE(json.output.find("\"workers\": 4,"), std::string::npos) << "each shard's one worker";
    EXPECT_EQ(json.errors, "");
    EXPECT_NE(text.errors.find("] 4/4 shards\n"), std::string::npos) << "the progress shows the shards read";
}

TEST(SimulatorShards, MergeRefusesWhatIsNotOneWholeRunInOneLine)
{
    ScratchDirectory directory;
    std::vector<std::string> shard;
    for (int k = 0; k < 4; ++k) {
        shard.push_back(directory.write("shard-" + std::to_string(k) + ".json", playShard(k)));
    }
    const std::string last = playShard(3);
    const std::string& dir = directory.path;
    const std::string again = directory.write("again-1.json", playShard(1));
    const std::string otherSeed = directory.write("seed-6.json", playShard(3, with(shardedRun, {"--seed", "6"})));
    std::string older = last;
    const std::string version = "\"version\": \"" + std::string(programVersion) + "\"";
    older.replace(older.find(version), version.size(), "\"version\": \"0.9.0\"");
    const std::string otherVersion = directory.write("version-0.9.0.json", older);
    // Cut short as a shard stopped in mid-write leaves its file: in its last line, and in a game.
    const std::string cutTotals = directory.write("cut-totals.json", last.substr(0, last.size() - 10));
    const std::string cutGame = directory.write("cut-game.json", last.substr(0, last.find("{\"game\": 7,") + 20));
    const struct {
        std::string fault;
        std::vector<std::string> files;
        std::string error;
    } cases[] = {
        {"missing shard", {shard[0], shard[1], shard[2]}, "game 3 is in none of the files: shard 3/4 is missing"},
        {"repeated shard", {shard[0], shard[1], shard[2], shard[3], again},
         dir + "/again-1.json: game 1 is also in " + dir + "/shard-1.json"},
        {"two seeds", {shard[0], shard[1], shard[2], otherSeed},
         dir + "/seed-6.json: game 3 is of another run (seed 6, 12 games, at most 120 pieces a game) than " + dir +
             "/shard-0.json (seed 5, 12 games, at most 120 pieces a game)"},
        {"another version", {shard[0], shard[1], shard[2], otherVersion},
         dir + "/version-0.9.0.json: game 3 was played by version 0.9.0 of the program, not by this one, " +
             programVersion},
        {"cut in the last line", {shard[0], shard[1], shard[2], cutTotals},
         dir + "/cut-totals.json: the totals after game 11 are cut short"},
        {"cut in a game", {cutGame, shard[0], shard[1], shard[2]},
         dir + "/cut-game.json: game 7 is cut short (line 3)"},
        {"unreadable file", {shard[0], dir + "/none.json"},
         "cannot read " + dir + "/none.json: No such file or directory"},
    };
    for (const auto& c : cases) {
        const SimulatorProcess::Ended ended = runSimulator(with({"merge", "--json"}, c.files));
        EXPECT_EQ(ended.exitCode, 1) << c.fault;
        EXPECT_EQ(ended.errors, "autoplay_sim: " + c.error + "\n") << c.fault;
        EXPECT_EQ(ended.output, "") << c.fault << ": nothing is merged";
    }
}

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
    };
    for (const auto& c : cases) {
        const SimulatorProcess::Ended ended = runSimulator(c.arguments);
        EXPECT_EQ(ended.exitCode, 2) << c.error;
        EXPECT_EQ(ended.errors, c.error);
        EXPECT_EQ(ended.output, "") << c.error;
    }
}

}  // namespace
