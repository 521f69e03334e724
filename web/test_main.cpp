// The page's test build: the game on the journal clock's fixed seconds, seeded as
// the page's address says, on the browser's clock or on one the test drives,
// on a page with the hooks through which the test reads the layer's own surface
// (page/test_hooks.js).
#include "replay/journal_clock.h"
#include "web/run_program.h"

int main()
{
    replay::fixClock(qx_page_test_seed());
    return web::runProgram(qx_page_scripted_clock() != 0 ? web::Host::Clock::scripted : web::Host::Clock::browser);
}
