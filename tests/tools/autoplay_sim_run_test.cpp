// The simulator as a program: the same report whatever the number of workers,
// any game replayed alone, and honest ends when a worker dies, a write fails,
// the user presses Ctrl+C or the command line is wrong.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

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
    };
    for (const auto& c : cases) {
        const SimulatorProcess::Ended ended = runSimulator(c.arguments);
        EXPECT_EQ(ended.exitCode, 2) << c.error;
        EXPECT_EQ(ended.errors, c.error);
        EXPECT_EQ(ended.output, "") << c.error;
    }
}

}  // namespace
