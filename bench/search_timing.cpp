// The autoplayer's search on the benchmark's measured wells, timed by hand
// rather than with Google Benchmark so that the same program runs natively and
// as WebAssembly under node (bench/web_bench.sh compares the two).
//
//     search_timing [SEARCHES]    SEARCHES a well, 200 unless told
//
// Prints one line a well: the fastest and the median time of one search, in
// microseconds; the fastest counts other work on the machine least.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/dimensions.h"
#include "autoplay/auto_player.h"
#include "harness/measured_wells.h"
#include "harness/piece_of.h"
#include "harness/well_layout.h"

namespace {

constexpr int defaultSearches = 200;

// Keeps the search's answer alive, so that the compiler cannot drop the call.
volatile int answered = 0;

std::vector<double> searchTimes(const WellLayout& well, int searches)
{
    AutoPlayer player(wellRows, wellColumns);
    player.load(well.grid(), well.fills.data(), well.top, pieceOf(measuredCurrentType), pieceOf(measuredNextType),
                spawn, 0);
    std::vector<double> times;
    for (int search = 0; search < searches; ++search) {
        const auto start = std::chrono::steady_clock::now();
        answered = answered + player.search().targetCol;
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    const int searches = argc > 1 ? std::atoi(argv[1]) : defaultSearches;
    if (searches < 1) {
        std::fprintf(stderr, "search_timing: SEARCHES must be a whole number above 0, not %s\n", argv[1]);
        return 2;
    }
    for (const MeasuredWell& well : measuredWells()) {
        const WellLayout layout(well.bottomRows);
        if (!layout.valid()) {
            std::fprintf(stderr, "search_timing: measured well %s: %s\n", well.name, layout.problem.c_str());
            return 1;
        }
        const std::vector<double> times = searchTimes(layout, searches);
        std::printf("%s: fastest %.1f us, median %.1f us\n", well.name, times.front(), times[times.size() / 2]);
    }
    return 0;
}
