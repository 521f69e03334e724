// The viewer's model on the real program and a fake screen with a wall clock
// that moves only as the viewer waits: every move lands where a replay cut
// at that line ends, ahead or back, by checkpoint or by moment; pause, speed
// and the bound pace it on the wall clock; play from here takes it over; its
// boxes show as the program has them open.
#include "host/replay_viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness/frame_digest.h"
#include "harness/scripted_host.h"
#include "host/program_restart.h"
#include "replay/journal_reader.h"
#include "tests/support/text_lines.h"

namespace {

using Command = host::ViewerCommand;
using CommandKind = host::ViewerCommand::Kind;
using replay::Position;

const std::string corpus = QX_REPLAY_CORPUS;

// What the viewer is shown at each of its waits, and what it answers.
struct Wait {
    host::ViewerState state;
    int timeoutMs;
    std::int64_t wall;
    bool newStep;  // the first wait of the step the replay stands at
};
using Viewer = std::function<std::optional<Command>(const Wait&)>;

// The wall clock moves by what each wait lets pass; a wait for a command
// that the viewer does not answer ends the replay, and the test with it.
class FakeScreen : public host::ViewerScreen {
public:
    explicit FakeScreen(Viewer viewer) : viewer(std::move(viewer)) {}

    std::int64_t wallNow() override { return wall; }
    void show() override {}
    void openBox(const headless::MessageBoxRecord&) override { ++boxesShown; }
    void closeBox() override
    {
        EXPECT_GT(boxesShown, 0);
        --boxesShown;
    }
    void sayInPassing(const std::string& sentence) override { said.push_back(sentence); }
    void showWhere(const host::ViewerState& now) override { state = now; }
    std::optional<Command> nextCommand(int timeoutMs) override
    {
        const bool newStep = state.line != lastLine;
        lastLine = state.line;
        std::optional<Command> command = viewer(Wait{state, timeoutMs, wall, newStep});
        if (!command.has_value() && timeoutMs == host::waitForCommand) {
            ADD_FAILURE() << "the viewer waits for a command at line " << state.line << " and none comes";
            return Command{CommandKind::stop};
        }
        if (!command.has_value()) {
            wall += timeoutMs;
        }
        return command;
    }

    std::int64_t wall = 5000;
    int boxesShown = 0;
    std::vector<std::string> said;
    host::ViewerState state;

private:
    Viewer viewer;
    int lastLine = -1;
};

replay::Journal journalOf(const std::string& text)
{
    const replay::JournalRead read = replay::readJournal(text);
    EXPECT_EQ(read.problem, "");
    return read.journal;
}

// The frame a replay of the journal's first lines ends on.
std::string cutFrame(const std::vector<std::string>& lines, int lastLine)
{
    restartProgram();
    replay::replayText(textOf(std::vector<std::string>(lines.begin(), lines.begin() + lastLine)));
    const std::string frame = frameLine(headless::mainWindow());
    restartProgram();
    return frame;
}

// The first line past `line` where the replay takes a step: an idle call, a
// box, a call in a box or an answer.
int firstStepPast(const std::vector<std::string>& lines, int line)
{
    for (auto index = static_cast<std::size_t>(line); index < lines.size(); ++index) {
        for (const char* step : {"idle ", "box ", "answer ", "key ", "advance ", "catchup ", "close ", "invalidate "}) {
            if (lines[index].starts_with(step)) {
                return static_cast<int>(index + 1);
            }
        }
    }
    return 0;
}

// Whether the line is a box's, or comes after it and up to its answer.
bool inBox(const std::vector<std::string>& lines, int line)
{
    for (auto index = static_cast<std::size_t>(line); index-- > 0;) {
        if (lines[index].starts_with("box ")) {
            return true;
        }
        if (lines[index].starts_with("answer ") && index + 1 < static_cast<std::size_t>(line)) {
            return false;
        }
    }
    return false;
}

struct Landing {
    host::ViewerState state;
    std::string frame;
    int programBoxes;  // open in the program
    int boxesShown;
};

// Plays the journal in a viewer that pauses at once, then gives the commands
// in turn, one at each paused wait, noting where each lands.
std::vector<Landing> landings(const std::string& journal, std::deque<Command> commands)
{
    restartProgram();
    const replay::Journal read = journalOf(journal);
    std::vector<Landing> landed;
    FakeScreen* shown = nullptr;
    bool pausedOnce = false;
    FakeScreen screen([&](const Wait& wait) -> std::optional<Command> {
        if (!pausedOnce) {
            pausedOnce = true;
            return Command{CommandKind::pauseOrResume};
        }
        if (wait.timeoutMs != host::waitForCommand) {
            return std::nullopt;
        }
        landed.push_back(Landing{wait.state, frameLine(headless::mainWindow()), headless::openMessageBoxes(),
                                 shown->boxesShown});
        Command next = commands.empty() ? Command{CommandKind::stop} : commands.front();
        if (!commands.empty()) {
            commands.pop_front();
        }
        return next;
    });
    shown = &screen;
    host::ReplayViewer viewer(read, screen, 1);
    const replay::Outcome outcome = viewer.run();
    EXPECT_EQ(outcome.kind, replay::Outcome::Kind::stopped) << outcome.message;
    EXPECT_EQ(screen.boxesShown, 0) << "every box shown is taken away at the end";
    restartProgram();
    return landed;
}

// Each checkpoint forward, then each back, lands at the first step past its
// line, on the frame a replay cut there ends on, or in the box the program
// opens there, shown; the start and moments by line and by time do the same.
TEST(ReplayViewer, EveryMoveLandsWhereAReplayCutThereEnds)
{
    for (const char* name : {"game_over_f2", "boxes_mid_play"}) {
        const std::string journal = fileText(corpus + "/" + name + ".journal");
        const std::vector<std::string> lines = linesOf(journal);
        std::vector<int> checkpoints;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].starts_with("check ")) {
                checkpoints.push_back(static_cast<int>(index + 1));
            }
        }
        // The first checkpoint comes before the first step: the start stands past it.
        const int count = static_cast<int>(checkpoints.size());
        const auto moves = static_cast<std::size_t>(count - 1);
        std::deque<Command> commands(moves, Command{CommandKind::nextCheckpoint});
        commands.insert(commands.end(), moves, Command{CommandKind::previousCheckpoint});
        const int middle = checkpoints[static_cast<std::size_t>(count / 2)];
        for (const Command& more : {Command{CommandKind::goTo, Position{Position::Kind::line, middle + 3}},
                                    Command{CommandKind::goTo, Position{Position::Kind::line, 12}},
                                    Command{CommandKind::goTo, Position{Position::Kind::time, 2500}},
                                    Command{CommandKind::start}}) {
            commands.push_back(more);
        }
        const std::vector<Landing> landed = landings(journal, commands);
        ASSERT_EQ(landed.size(), 2 * moves + 5) << name;

        std::vector<int> targets{0};  // the pause at the start, then each command's
        targets.insert(targets.end(), checkpoints.begin() + 1, checkpoints.end());
        targets.insert(targets.end(), checkpoints.rbegin() + 1, checkpoints.rend());
        targets.insert(targets.end(), {middle + 3, 12, -1, 0});
        for (std::size_t at = 1; at < landed.size(); ++at) {
            const Landing& landing = landed[at];
            const std::string what = std::string(name) + ", landing " + std::to_string(at) + " at line " +
                                     std::to_string(landing.state.line);
            if (targets[at] >= 0) {
                EXPECT_EQ(landing.state.line, firstStepPast(lines, targets[at])) << what;
            } else {
                EXPECT_LE(landing.state.time, 2500) << what;
            }
            EXPECT_TRUE(landing.state.paused) << what;
            EXPECT_EQ(landing.state.checkpoints, count) << what;
            EXPECT_EQ(landing.boxesShown, landing.programBoxes) << what;
            if (landing.programBoxes == 0) {
                EXPECT_EQ(landing.frame, cutFrame(lines, landing.state.line - 1)) << what;
            } else {
                EXPECT_TRUE(inBox(lines, landing.state.line)) << what;
            }
        }
        EXPECT_EQ(landed[moves].state.checkpoint, count) << name;
        EXPECT_EQ(landed[2 * moves].state.line, firstStepPast(lines, 0)) << name;
    }
}

// Playing at speed 1, then twice as fast, then paused while the wall clock
// runs, resumed, then a quarter as fast: each step waits for its gap at the
// speed of the moment; a wait the bound shortens is said.
TEST(ReplayViewer, PauseAndSpeedPaceTheStepsOnTheWallClock)
{
    restartProgram();
    const replay::Journal read = journalOf(fileText(corpus + "/game_over_f2.journal"));
    struct Shown {
        host::ViewerState state;
        std::int64_t wall;
    };
    std::vector<Shown> steps;
    int step = 0;
    constexpr std::int64_t pausedFor = 4000;
    FakeScreen* shown = nullptr;
    FakeScreen screen([&](const Wait& wait) -> std::optional<Command> {
        if (wait.timeoutMs == host::waitForCommand) {
            shown->wall += pausedFor;
            return Command{CommandKind::pauseOrResume};
        }
        if (!wait.newStep) {
            return std::nullopt;
        }
        steps.push_back(Shown{wait.state, wait.wall});
        // The command given at each step, by its number from 1.
        const std::map<int, CommandKind> commands{{10, CommandKind::faster}, {20, CommandKind::pauseOrResume},
                                                  {30, CommandKind::slower}, {31, CommandKind::slower},
                                                  {32, CommandKind::slower}, {40, CommandKind::stop}};
        const auto command = commands.find(++step);
        return command == commands.end() ? std::nullopt : std::optional<Command>(Command{command->second});
    });
    shown = &screen;
    host::ReplayViewer viewer(read, screen, 1);
    EXPECT_EQ(viewer.run().kind, replay::Outcome::Kind::stopped);
    ASSERT_EQ(steps.size(), 40u);
    // The speed each step waited at: its command came before its wait.
    const auto waitedAt = [](std::size_t at) { return at < 9 ? 1 : at < 29 ? 2 : at < 30 ? 1 : at < 31 ? 0.5 : 0.25; };
    for (std::size_t at = 1; at + 1 < steps.size(); ++at) {
        const double gap = static_cast<double>(steps[at + 1].state.time - steps[at].state.time);
        const double waited = static_cast<double>(steps[at + 1].wall - steps[at].wall);
        const double paused = at == 19 ? static_cast<double>(pausedFor) : 0;
        EXPECT_NEAR(waited - paused, std::min<double>(gap, host::longestReplayGapMs) / waitedAt(at), 1)
            << "step " << at << " at line " << steps[at].state.line;
        EXPECT_EQ(steps[at].state.speed, at == 0 ? 1 : waitedAt(at - 1)) << at;
    }
    restartProgram();
}

// Paused at a step, play from here takes the game over at it; paused in the
// game-over box, at the idle call after the box's answer.
TEST(ReplayViewer, PlayFromHereTakesTheGameOverWhereItStands)
{
    const std::string journal = fileText(corpus + "/game_over_f2.journal");
    const std::vector<std::string> lines = linesOf(journal);
    const int gameOverBox = static_cast<int>(nthLine(lines, "box main \"\"", 0)) + 1;
    for (const Position& moment : {Position{Position::Kind::line, 30}, Position{Position::Kind::line, gameOverBox - 1}}) {
        restartProgram();
        const replay::Journal read = journalOf(journal);
        std::optional<replay::HandOver> handed;
        std::optional<ScriptedHost> host;
        // Paused at once, moved to the moment, then played from there.
        std::deque<Command> commands{Command{CommandKind::pauseOrResume}, Command{CommandKind::goTo, moment},
                                     Command{CommandKind::playFromHere}};
        FakeScreen screen([&](const Wait& wait) -> std::optional<Command> {
            if (commands.empty() || (commands.size() < 3 && wait.timeoutMs != host::waitForCommand)) {
                return std::nullopt;
            }
            const Command next = commands.front();
            commands.pop_front();
            return next;
        });
        host::ReplayViewer viewer(read, screen, 1, [&](const replay::HandOver& handOver) {
            handed = handOver;
            host.emplace([](std::int64_t) { return std::nullopt; }, 1);
            return true;
        });
        screen.wall = 0;
        const replay::Outcome outcome = viewer.run();
        EXPECT_EQ(outcome.kind, replay::Outcome::Kind::takenOver) << outcome.message;
        ASSERT_TRUE(handed.has_value());
        const int landed = firstStepPast(lines, static_cast<int>(moment.value));
        if (landed == gameOverBox) {
            EXPECT_TRUE(handed->said.starts_with("line " + std::to_string(gameOverBox - 1) + " is in the box of line " +
                                                 std::to_string(gameOverBox)))
                << handed->said;
            EXPECT_GT(handed->line, gameOverBox);
        } else {
            EXPECT_EQ(handed->line, landed);
            EXPECT_EQ(handed->said, "taken over at line " + std::to_string(landed));
        }
        EXPECT_EQ(screen.boxesShown, 0);
        host.reset();
        restartProgram();
    }
}

}  // namespace
