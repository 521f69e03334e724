// The name of the machine the simulator runs on, which a report's timing
// carries, so that a merged run tells where each of its shards was played.
#pragma once

#include <string>

std::string machineName();
