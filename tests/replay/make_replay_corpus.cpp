// Writes the journals of tests/replay/ and each one's final frame beside it,
// played on the headless layer as a host plays: the test replays them and
// compares. Run again when the game's own sources change, as the journals
// name the build that recorded them:
//   make_replay_corpus DIRECTORY
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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
    };
}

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
    for (const CorpusGame& game : corpus()) {
        const RecordedRun run = recordRun(game.steps, game.seconds);
        const std::string stem = directory + "/" + game.name;
        if (!writeFile(stem + ".journal", run.journal) || !writeFile(stem + ".frame", run.finalFrame + "\n")) {
            return 1;
        }
        std::printf("%s.journal: %zu bytes\n", game.name, run.journal.size());
    }
    return 0;
}
