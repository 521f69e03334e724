// Latencies kept as counts in 100 ns steps, so that a long run needs no more
// memory than a short one.
#pragma once

#include <cstdint>
#include <vector>

class LatencyHistogram {
public:
    struct Step {
        std::uint32_t step;  // latencies from step * 100 ns up to the next step
        std::int64_t count;
    };

    void add(std::int64_t nanoseconds);
    std::int64_t count() const;
    // The latency below which the fraction q (0..1) of all samples lie, in microseconds.
    double percentileMicroseconds(double q) const;

    // The steps that hold samples, in order: how a worker hands its samples on.
    std::vector<Step> filledSteps() const;
    void addSteps(const std::vector<Step>& steps);
    void clear();

private:
    static constexpr std::int64_t stepNanoseconds = 100;
    static constexpr std::size_t steps = 200000;  // up to 20 ms; longer ones count in the last step
    std::vector<std::int64_t> counts = std::vector<std::int64_t>(steps, 0);
    std::int64_t total = 0;
};

// The samples in the steps.
std::int64_t sampleCount(const std::vector<LatencyHistogram::Step>& steps);
