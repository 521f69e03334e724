// The program on its page: the game the player plays, recorded as it goes
// from WinMain to its end, which the page is told of; then each journal the
// player opens, watched in the viewer on the program restarted for it
// (web/page_viewer.h), where the player may take the game over. The page runs
// this once a load, to the page's end: a new game is a new load.
#pragma once

#include <functional>

#include "web/browser_host.h"

namespace web {

struct PageRuns {
    Host::Clock clock;   // the game's
    double replaySpeed;  // times the pace a journal was played at
    std::function<void()> ended;  // after each run, the game's and each replay's, before the page is told
};

[[noreturn]] void runOnPage(const PageRuns& runs);

}  // namespace web
