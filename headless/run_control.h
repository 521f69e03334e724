// How the test's script reaches the program: the idle handler GetMessageA calls
// when it has nothing to return, and the difference between acting inside that
// call and acting anywhere else.
#pragma once

#include <cstdint>

#include "headless/control.h"

namespace headless::layer {

// Inside the idle handler the script's events only wait for the program's own
// loop: advance sets the time to run up to, pressKey and closeWindow post.
// Anywhere else (a box handler, or no loop at all) they are dispatched at once.
enum class ScriptMode { dispatching, idle };
ScriptMode enterScriptMode(ScriptMode mode);  // answers the mode before

// The time up to which GetMessageA lets the clock run for the script.
std::int64_t idleTarget();

// Calls the idle handler; ends the process with a diagnostic when there is no
// handler or it produced no event, since the program would wait forever.
void askScriptForEvent();

// The observer of headless::observeRun, or null.
headless::RunObserver* runObserver();

void clearRunControl();

}  // namespace headless::layer
