// A seeded random stream of choices for the soak driver.
#pragma once

#include <optional>
#include <random>

class SeededChoices {
public:
    explicit SeededChoices(unsigned seed) : generator(seed) {}
    std::optional<unsigned> operator()(unsigned bound)
    {
        return std::uniform_int_distribution<unsigned>(0, bound - 1)(generator);
    }

private:
    std::mt19937 generator;
};
