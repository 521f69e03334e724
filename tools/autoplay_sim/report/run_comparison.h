// compare: run B against run A, each read from its --json report (a run's, a
// shard's or a merge's, finished or not): how their figures differ and whether
// the difference could be chance, seen to the smaller of their caps with what
// was censored said (report/comparison.h), and, where both played the same
// seeds, how many of the games they share were played differently: the number
// that says whether a change altered play at all.
#pragma once

#include <optional>
#include <string>

#include "tools/autoplay_sim/options.h"

// The comparison as text, or as one JSON object, or empty with the one line
// that says why not: a file that cannot be read, or that is no report of the
// simulator's.
std::optional<std::string> compareRuns(const CompareOptions& options, std::string& error);
