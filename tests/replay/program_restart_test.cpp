// The program's restart (host/program_restart.h): what a process that plays
// the program many times plays each run on after the first.
#include "host/program_restart.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "tests/replay/scripted_play.h"
#include "tests/support/text_lines.h"

namespace {

constexpr std::time_t seconds = 1700000000;

// Placed by hand, then a while of automatic play at the interval it starts with.
std::vector<ScriptStep> plainGame()
{
    return joined({placing(15), {{VK_F3, 300}}, {{VK_F3, 2000}}, placing(10)});
}

// A game that ends with automatic play on, at a shorter interval, paused, and
// the squares at the main window's size rather than the size a process
// starts with.
std::vector<ScriptStep> gameLeftAutomaticFasterAndPaused()
{
    return joined({placing(10), {{VK_F3, 300}}, repeated(VK_NEXT, 100, 4), {{VK_PAUSE, 500}}});
}

// Where the two runs part, for a person; "" when they do not.
std::string whereTheyPart(const RecordedRun& fresh, const RecordedRun& restarted)
{
    const std::vector<std::string> freshLines = linesOf(fresh.journal);
    const std::vector<std::string> restartedLines = linesOf(restarted.journal);
    for (std::size_t line = 0; line < freshLines.size() || line < restartedLines.size(); ++line) {
        const std::string one = line < freshLines.size() ? freshLines[line] : "(no line)";
        const std::string other = line < restartedLines.size() ? restartedLines[line] : "(no line)";
        if (one != other) {
            return "line " + std::to_string(line + 1) + " of the journal: a new process's has \"" + one +
                   "\", the restarted one's \"" + other + "\"";
        }
    }
    if (fresh.frames != restarted.frames) {
        return "the frames at the waits differ";
    }
    return "";
}

// After a game left in automatic play, faster and paused, the run after a
// restart is a new process's run: the same journal, from its first checkpoint
// to its end, and the same frame at every wait, the first among them. The new
// process is this test's own, run again on its own as a death test's child
// is, so that its first run is truly a new process's; a run that never got
// past its start would be the same too, so the runs must play a while.
TEST(ProgramRestartDeathTest, TheRunAfterARestartIsANewProcesssRun)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const RecordedRun fresh = recordAsItStands(plainGame(), seconds);
            restartProgram();
            recordAsItStands(gameLeftAutomaticFasterAndPaused(), seconds);
            restartProgram();
            const RecordedRun restarted = recordAsItStands(plainGame(), seconds);
            const std::string parted = whereTheyPart(fresh, restarted);
            std::fprintf(stderr, "%s\n", parted.empty() ? "the same runs" : parted.c_str());
            std::exit(parted.empty() && fresh.frames.size() > 50 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "the same runs");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
