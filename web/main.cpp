// The game in a web browser: the one Win32 source on the headless layer, with
// the browser host giving it a canvas, the keyboard and the browser's clock,
// and the journals the player opens watched in the replay viewer.
#include "web/run_program.h"

int main()
{
    web::runOnPage({web::Host::Clock::browser, 1, [] {}});
}
