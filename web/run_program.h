// The program on its page, from WinMain to its end, which the page is told of.
#pragma once

#include "web/browser_host.h"

namespace web {

int runProgram(Host::Clock clock);

}  // namespace web
