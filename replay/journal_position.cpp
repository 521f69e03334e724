/*
 * Reads a typed moment by its shape: bare digits are a line, while an ending "ms" or "s" or a
 * colon makes it a time, counted in milliseconds. The small parsers each bound their own part, so
 * that no product overflows, and positionOf checks the sum once at the end. Text going back out is
 * spelled so that the same parsers take it, and isPast compares either kind with a replay's step.
 */
#include "replay/journal_position.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <vector>

namespace replay {

namespace {

constexpr std::int64_t msPerSecond = 1000;
constexpr std::int64_t secondsPerMinute = 60;
constexpr int mostFractionDigits = 3;

// Digits only, as a whole number up to highest.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t highest)
{
    std::int64_t value = 0;
    // from_chars would also take a minus sign, so the characters are checked first. Digits too
    // many for 64 bits come back from it as an error, not as a wrapped value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > highest) {
        return std::nullopt;
    }
    return value;
}

// "41" or "41.5" seconds, to the millisecond.
std::optional<std::int64_t> secondsMs(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Without a point, substr(0, npos) is the whole text. The limit of 10^12 seconds keeps the
    // product below within 10^15 ms; a fraction on top can still pass latestPositionMs, which
    // positionOf refuses.
    const std::optional<std::int64_t> whole = wholeNumber(text.substr(0, point), latestPositionMs / msPerSecond);
    if (!whole || (point != std::string_view::npos && (fraction.empty() || fraction.size() > mostFractionDigits))) {
        return std::nullopt;
    }
    std::int64_t ms = 0;
    if (!fraction.empty()) {
        const std::optional<std::int64_t> digits = wholeNumber(fraction, msPerSecond);
        if (!digits) {
            return std::nullopt;
        }
        ms = *digits;
        // A fraction's digits count from the left, so a short one is scaled up: "5" goes from 5 to
        // 50 to 500 ms, and "05" becomes 50.
        for (std::size_t place = fraction.size(); place < mostFractionDigits; ++place) {
            ms *= 10;
        }
    }
    return *whole * msPerSecond + ms;
}

// "2:05", "1:02:05.5": each part after the first below 60.
std::optional<std::int64_t> clockMs(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) {
            break;
        }
        start = colon + 1;
    }
    if (parts.size() > 3) {
        return std::nullopt;
    }
    std::optional<std::int64_t> ms = secondsMs(parts.back());
    std::int64_t unit = secondsPerMinute * msPerSecond;
    if (!ms || *ms >= unit) {
        return std::nullopt;
    }
    // Goes leftwards from the part before the seconds, the unit growing from a minute to an hour:
    // "1:02:05.5" is 5,500 + 2 * 60,000 + 1 * 3,600,000 = 3,725,500 ms. Only the first part may
    // pass 59, so "90:00" is an hour and a half.
    for (std::size_t index = parts.size() - 1; index-- > 0;) {
        const bool first = index == 0;
        const std::optional<std::int64_t> count = wholeNumber(parts[index], latestPositionMs / unit);
        if (!count || (!first && *count >= secondsPerMinute)) {
            return std::nullopt;
        }
        *ms += *count * unit;
        unit *= secondsPerMinute;
    }
    return ms;
}

}  // namespace

std::optional<Position> positionOf(std::string_view text)
{
    if (const std::optional<std::int64_t> line = wholeNumber(text, INT_MAX)) {
        return Position{Position::Kind::line, *line};
    }
    std::optional<std::int64_t> ms;
    // "700ms" ends with "s" too, so the longer ending has to be tried first.
    if (text.ends_with("ms")) {
        ms = wholeNumber(text.substr(0, text.size() - 2), latestPositionMs);
    } else if (text.ends_with("s")) {
        ms = secondsMs(text.substr(0, text.size() - 1));
    } else if (text.find(':') != std::string_view::npos) {
        ms = clockMs(text);
    }
    if (!ms || *ms > latestPositionMs) {
        return std::nullopt;
    }
    return Position{Position::Kind::time, *ms};
}

std::string positionName(const Position& position)
{
    return position.kind == Position::Kind::line ? "line " + std::to_string(position.value) : clockText(position.value);
}

std::string clockText(std::int64_t ms)
{
    const std::int64_t seconds = ms / msPerSecond;
    const std::int64_t minutes = seconds / secondsPerMinute;
    const std::int64_t hours = minutes / secondsPerMinute;
    char text[64];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes % secondsPerMinute),
                      static_cast<long long>(seconds % secondsPerMinute));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds % secondsPerMinute));
    }
    std::string clock = text;
    // Three digits, zeros included: 5 ms is ".005", where ".5" would be read back as 500.
    if (ms % msPerSecond != 0) {
        std::snprintf(text, sizeof text, ".%03lld", static_cast<long long>(ms % msPerSecond));
        clock += text;
    }
    return clock;
}

bool isPast(const Position& position, int line, std::int64_t due)
{
    // A step exactly at the moment is not past it: at 41,500 ms a step due at 41,500 is still
    // played, and one due at 41,501 is the first past.
    return position.kind == Position::Kind::line ? line > position.value : due > position.value;
}

}  // namespace replay
