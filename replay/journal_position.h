// A moment of a journal as a person names it: one of its lines, or a time of
// the game on the layer's clock. What a viewer goes to, and what a replay is
// taken over at.
//   523                          line 523
//   700ms  41s  41.5s            a time in milliseconds or seconds
//   2:05  1:02:05  2:05.250      minutes and seconds, hours first if there are any
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace replay {

struct Position {
    enum class Kind { line, time };
    Kind kind = Kind::line;
    std::int64_t value = 0;  // the line, from 1; or the time in ms

    bool operator==(const Position&) const = default;
};

// The latest time a position names, the latest a journal's line holds.
inline constexpr std::int64_t latestPositionMs = 1'000'000'000'000'000;

// Nothing when the text names no position.
std::optional<Position> positionOf(std::string_view text);
// "line 523", "2:05.250": what a message calls it.
std::string positionName(const Position& position);
// A time as positionOf reads it back: "0:41.500", "1:02:05".
std::string clockText(std::int64_t ms);

// Whether a replay's step at this line of the journal, due at this time, comes
// after the moment. The first step that does is where the replay stands at the
// moment: every line before it played, the clock short of its due time.
bool isPast(const Position& position, int line, std::int64_t due);

}  // namespace replay
