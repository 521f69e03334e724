// Every call the program makes to Board::advise, timed.
//
// Whatever links autoplay_sim_core is linked with --wrap for Board::advise's
// symbol, so the shell's own calls reach the timer here on their way to the
// autoplayer: the time of the search alone, without the move and its painting.
// Each call is timed twice: in wall time, which the machine's load and the
// kernel's preemption lengthen, and in the CPU time of the calling thread,
// which is the search's own.
#pragma once

#include "tools/autoplay_sim/report/latency_histogram.h"

// The advise calls since the histograms were last cleared.
LatencyHistogram& adviseLatency();
LatencyHistogram& adviseCpuLatency();
