// The timing line that ends a --json report, read back: the workers, the
// seconds, the host, the advice latencies in wall and in CPU time, and for a
// merged run the shards it was played as. Every field must be there, in range
// and in the order the simulator writes them, and no other field; what is
// worked out from the others (the pieces per second, the percentiles, a merged
// run's workers and seconds) must be what they give.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/autoplay_sim/report/report.h"

// A game's seconds, and a run's, are at most some 30 years.
constexpr double mostSeconds = 1e9;

bool isTimingLine(std::string_view line);

// Reads the line into the summary's timing. The summary holds the report's
// games already: their advices bound the latencies' samples. A merged run's
// shards must be of the build given, and hold the run's games, that many.
// "" or, in one line, why the line cannot be the simulator's.
std::string readTimingLine(std::string_view line, const std::string& build, std::int64_t games, Summary& summary);
