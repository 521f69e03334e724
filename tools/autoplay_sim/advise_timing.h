// Every call the program makes to Board::advise, timed.
//
// Whatever links autoplay_sim_core is linked with --wrap for Board::advise's
// symbol, so the shell's own calls reach the timer here on their way to the
// autoplayer: the time of the search alone, without the move and its painting.
#pragma once

#include "latency_histogram.h"

// The advise calls since the histogram was last cleared.
LatencyHistogram& adviseLatency();
