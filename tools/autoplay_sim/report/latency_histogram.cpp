/*
 * Counts latencies in fixed steps and reads percentiles back by walking the counts from the
 * shortest up. total goes up with every count added, so the walk knows how many samples to pass.
 */
#include "tools/autoplay_sim/report/latency_histogram.h"

#include <algorithm>
#include <cmath>

void LatencyHistogram::add(std::int64_t nanoseconds)
{
    // A negative latency counts as 0, and 250 ns falls in step 2.
    const auto step = static_cast<std::size_t>(std::max<std::int64_t>(nanoseconds, 0) / stepNanoseconds);
    ++counts[std::min(step, steps - 1)];
    ++total;
}

std::int64_t LatencyHistogram::count() const
{
    return total;
}

double LatencyHistogram::percentileMicroseconds(double q) const
{
    if (total == 0) {
        return 0;
    }
    // The rank of the sample sought, rounded up: the median of 3 samples is the 2nd. The walk asks
    // for at least 1, or a fraction of 0 would stop at an empty first step.
    const auto wanted = static_cast<std::int64_t>(std::ceil(q * static_cast<double>(total)));
    std::int64_t seen = 0;
    for (std::size_t step = 0; step < steps; ++step) {
        seen += counts[step];
        if (seen >= std::max<std::int64_t>(wanted, 1)) {
            // The middle of the step the sample fell in.
            return (static_cast<double>(step) + 0.5) * stepNanoseconds / 1000.0;
        }
    }
    // Reached only when the rank exceeds the samples counted, as for a fraction above 1.
    return static_cast<double>(steps) * stepNanoseconds / 1000.0;
}

std::vector<LatencyHistogram::Step> LatencyHistogram::filledSteps() const
{
    std::vector<Step> filled;
    for (std::size_t step = 0; step < steps; ++step) {
        if (counts[step] != 0) {
            filled.push_back({static_cast<std::uint32_t>(step), counts[step]});
        }
    }
    return filled;
}

// A step beyond the histogram's range counts in its last step, as a long sample does.
void LatencyHistogram::addSteps(const std::vector<Step>& filled)
{
    for (const Step& each : filled) {
        counts[std::min<std::size_t>(each.step, steps - 1)] += each.count;
        total += each.count;
    }
}

void LatencyHistogram::clear()
{
    std::fill(counts.begin(), counts.end(), 0);
    total = 0;
}

std::int64_t sampleCount(const std::vector<LatencyHistogram::Step>& steps)
{
    std::int64_t samples = 0;
    for (const LatencyHistogram::Step& step : steps) {
        samples += step.count;
    }
    return samples;
}
