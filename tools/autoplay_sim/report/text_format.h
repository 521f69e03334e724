// The wording of the lines of the simulator's reports: printf's formatting into a
// string, and counted nouns.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A line of figures: at most 511 characters, as every report line is.
std::string format(const char* pattern, auto... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// A count as %lld takes it.
inline long long ll(std::int64_t value)
{
    return static_cast<long long>(value);
}

// "1 game", "2 games".
inline std::string counted(std::int64_t number, const char* noun)
{
    return std::to_string(number) + " " + noun + (number == 1 ? "" : "s");
}
