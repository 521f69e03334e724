// Values read back from the lines of the simulator's own JSON report, where each
// key appears once in a line and every value is a number or a string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::int64_t> integerField(std::string_view line, std::string_view key);
std::optional<double> realField(std::string_view line, std::string_view key);
// The string, its escapes undone.
std::optional<std::string> stringField(std::string_view line, std::string_view key);
