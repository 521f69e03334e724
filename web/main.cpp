// The game in a web browser: the one Win32 source on the headless layer, with
// the browser host giving it a canvas, the keyboard and the browser's clock.
#include "web/run_program.h"

int main()
{
    return web::runProgram(web::Host::Clock::browser);
}
