// The count, sum and sum of squares of whole numbers, kept exactly: the mean
// and the variance come out the same for the same numbers in any order, so a
// run merged from its shards reports what the run on one machine reports.
#pragma once

#include <cstdint>
#include <optional>

class ExactMoments {
public:
    void add(std::int64_t value, std::int64_t times = 1)
    {
        n += times;
        sum += value * times;
        squares += static_cast<__int128>(value) * value * times;
    }
    void add(const ExactMoments& other)
    {
        n += other.n;
        sum += other.sum;
        squares += other.squares;
    }

    std::int64_t count() const
    {
        return n;
    }
    double mean() const
    {
        return n > 0 ? static_cast<double>(sum) / static_cast<double>(n) : 0;
    }
    // The sample variance, which needs two values.
    std::optional<double> variance() const
    {
        if (n < 2) {
            return std::nullopt;
        }
        const __int128 spread = squares * n - static_cast<__int128>(sum) * sum;
        return static_cast<double>(spread) / (static_cast<double>(n) * static_cast<double>(n - 1));
    }

private:
    std::int64_t n = 0;
    std::int64_t sum = 0;  // at most 2^32 games of 10^9 pieces
    __int128 squares = 0;
};
