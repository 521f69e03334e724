// A journal replayed on the headless layer, for the page's checks to compare
// the page's runs with: the outcome's line, then the main window's last
// picture as a journal's .frame file keeps it (harness/frame_digest.h).
//   replay_frame JOURNAL    exits as replay::exitStatus says
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/frame_digest.h"
#include "headless/control.h"
#include "replay/player.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay_frame JOURNAL\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file) {
        std::fprintf(stderr, "replay_frame: cannot read %s\n", argv[1]);
        return 2;
    }
    const replay::Outcome outcome = replay::replayText(text);
    std::printf("%s\n%s\n", outcome.message.c_str(), frameLine(headless::mainWindow()).c_str());
    return replay::exitStatus(outcome.kind);
}
