// The page's test build: the game on the journal clock's fixed seconds, seeded as
// the page's address says, on the browser's clock or on one the test drives,
// with the hooks through which the test reads the layer's own surface.
#include "replay/journal_clock.h"
#include "web/run_program.h"

int main()
{
    qx_page_open_test_hooks();
    replay::fixClock(qx_page_test_seed());
    return web::runProgram(qx_page_scripted_clock() != 0 ? web::Host::Clock::scripted : web::Host::Clock::browser);
}
