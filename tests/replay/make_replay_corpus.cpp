// Writes the journals of tests/replay/ and each one's final frame beside it,
// played on the headless layer as a host plays: the test replays them and
// compares. Run again when the game's own sources change, as the journals
// name the build that recorded them:
//   make_replay_corpus DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "replay/journal_position.h"
#include "tests/replay/scripted_play.h"

namespace {

struct CorpusGame {
    const char* name;
    std::time_t seconds;
    std::vector<ScriptStep> steps;
};

std::vector<CorpusGame> corpus()
{
    return {
        // The help box opened mid-play, keys reaching it and ticks passing while
        // it is open; then a pause with a move key that it holds back.
        {"boxes_mid_play", 1700000101,
         joined({placing(12), {{VK_F1, 300}}, placing(12), {{VK_PAUSE, 300}, {'F', 200}, {VK_PAUSE, 900}},
                 placing(10)})},
        // Paused, the well filled but for one hole a row; F3 starts automatic play,
        // which finds nowhere to put the piece. The notice has no owner and lets
        // F4 reach the game; its answer drops the piece and ends the game.
        {"no_placement", 1700000202,
         joined({{{VK_PAUSE, 0}}, repeated(VK_INSERT, 100, 20), {{VK_F3, 100}, {VK_F4, 250}, {VK_F3, 1500}},
                 placing(6)})},
        // Drops straight down until the game is over; play goes on in the new
        // game, then F2 starts another.
        {"game_over_f2", 1700000303, joined({repeated('I', 150, 14), placing(6), {{VK_F2, 300}}, placing(8)})},
        // Automatic play at 0 ms a move.
        {"auto_0ms", 1700000404,
         joined({{{VK_F3, 300}}, repeated(VK_NEXT, 150, 10), {{VK_F3, 2000}}, placing(3)})},
        // Paused for ten minutes, then for 10^12 ms, as a machine asleep for
        // years catches its clock up in one step: a replay waits for neither.
        {"long_gap", 1700000505,
         joined({placing(4), {{VK_PAUSE, 300}, {VK_PAUSE, 10 * 60 * 1000}}, placing(4), {{VK_PAUSE, 300}},
                 {{VK_PAUSE, 1'000'000'000'000}}, placing(4)})},
    };
}

// game_over_f2 played again from two drops before its game over: taken over
// at the idle call of line 37, then played on by hand.
constexpr char takenOverSource[] = "game_over_f2";
constexpr char takenOverName[] = "taken_over";
constexpr std::time_t takenOverSeconds = 1700000606;
constexpr int takenOverAtLine = 37;

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_replay_corpus: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_replay_corpus DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    const auto write = [&directory](const std::string& name, const std::string& journal, const std::string& frame) {
        const std::string stem = directory + "/" + name;
        if (!writeFile(stem + ".journal", journal) || !writeFile(stem + ".frame", frame + "\n")) {
            return false;
        }
        std::printf("%s.journal: %zu bytes\n", name.c_str(), journal.size());
        return true;
    };
    std::string source;
    for (const CorpusGame& game : corpus()) {
        const RecordedRun run = recordRun(game.steps, game.seconds);
        if (!write(game.name, run.journal, run.finalFrame)) {
            return 1;
        }
        source = game.name == std::string(takenOverSource) ? run.journal : source;
    }
    const TakenOverRun taken =
        takeOverRun(source, std::string(takenOverSource) + ".journal",
                    replay::Position{replay::Position::Kind::line, takenOverAtLine - 1}, placing(20), takenOverSeconds);
    if (taken.journal.empty()) {
        std::fprintf(stderr, "make_replay_corpus: %s is not taken over: %s\n", takenOverSource,
                     taken.outcome.message.c_str());
        return 1;
    }
    return write(takenOverName, taken.journal, taken.finalFrame) ? 0 : 1;
}
