#include "tools/autoplay_sim/run/advise_timing.h"

#include <time.h>

#include <chrono>
#include <optional>
#include <type_traits>
#include <utility>

#include "autoplay/advice.h"
#include "game/board.h"

// The wrapper stands in for the member function at the symbol level, so it
// must keep its exact type: the board as the first argument, the same answer.
static_assert(std::is_same_v<decltype(std::declval<Board&>().advise()), std::optional<Advice>>,
              "the advise timer must be changed with Board::advise");

// The two names the linker gives the member function's symbol: the real one,
// and the one the shell's calls are sent to.
std::optional<Advice> realAdvise(Board* board) __asm__("__real__ZN5Board6adviseEv");
std::optional<Advice> timedAdvise(Board* board) __asm__("__wrap__ZN5Board6adviseEv");

namespace {

std::int64_t threadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

}  // namespace

LatencyHistogram& adviseLatency()
{
    static LatencyHistogram histogram;
    return histogram;
}

LatencyHistogram& adviseCpuLatency()
{
    static LatencyHistogram histogram;
    return histogram;
}

std::optional<Advice> timedAdvise(Board* board)
{
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t cpuStart = threadCpuNanoseconds();
    const std::optional<Advice> advice = realAdvise(board);
    adviseCpuLatency().add(threadCpuNanoseconds() - cpuStart);
    adviseLatency().add(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    return advice;
}
