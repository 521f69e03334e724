// A journal replayed on the headless layer, for the page's checks to compare
// the page's runs with: the outcome's line, then the main window's last
// picture as a journal's .frame file keeps it (harness/frame_digest.h).
//   replay_frame JOURNAL    exits as replay::exitStatus says
#include <cstdio>

#include "harness/frame_digest.h"
#include "headless/control.h"
#include "replay/journal_file.h"
#include "replay/player.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay_frame JOURNAL\n");
        return replay::exitRefused;
    }
    const replay::JournalFile file = replay::readJournalFile(argv[1]);
    if (!file.problem.empty()) {
        std::fprintf(stderr, "replay_frame: %s\n", file.problem.c_str());
        return replay::exitRefused;
    }
    const replay::Outcome outcome = replay::replay(file.journal);
    std::printf("%s\n%s\n", outcome.message.c_str(), frameLine(headless::mainWindow()).c_str());
    return replay::exitStatus(outcome.kind);
}
