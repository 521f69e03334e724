// The page's test build: the game on the journal clock's fixed seconds, seeded as
// the page's address says, on the browser's clock or on one the test drives,
// replays at the speed it says, on a page with the hooks through which the test
// reads the layer's own surface and each run's final frame (web/page/test_hooks.js).
#include "harness/frame_digest.h"
#include "replay/journal_clock.h"
#include "web/run_program.h"

int main()
{
    replay::fixClock(qx_page_test_seed());
    const web::Host::Clock clock = qx_page_scripted_clock() != 0 ? web::Host::Clock::scripted : web::Host::Clock::browser;
    web::runOnPage({clock, qx_page_test_replay_speed(),
                    [] { qx_page_test_final_frame(frameLine(headless::mainWindow()).c_str()); }});
}
