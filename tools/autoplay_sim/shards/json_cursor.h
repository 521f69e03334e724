// The lines of the simulator's own JSON report read back in the order it
// writes them: each call takes one expected piece off the front of the line,
// or takes nothing and answers false or empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class JsonCursor {
public:
    explicit JsonCursor(std::string_view line) : rest(line) {}

    // Exactly these characters.
    bool literal(std::string_view expected);
    // "name": and the space after the colon.
    bool key(std::string_view name);
    // The key that stands here instead, to name an unexpected field; "" when none does.
    std::string keyHere() const;

    std::optional<std::int64_t> integer();
    // A finite number.
    std::optional<double> number();
    // The string, its escapes undone.
    std::optional<std::string> string();

    // What comes before the field (", " or "{"), its key and its value, into
    // value; all of them, or nothing is taken.
    bool field(std::string_view before, std::string_view name, std::int64_t& value);
    bool field(std::string_view before, std::string_view name, double& value);
    bool field(std::string_view before, std::string_view name, std::string& value);

    bool atEnd() const
    {
        return rest.empty();
    }

private:
    template <typename Value>
    bool taken(std::string_view before, std::string_view name, Value& value, std::optional<Value> (JsonCursor::*read)())
    {
        const std::string_view start = rest;
        std::optional<Value> found = literal(before) && key(name) ? (this->*read)() : std::nullopt;
        if (!found) {
            rest = start;
            return false;
        }
        value = std::move(*found);
        return true;
    }

    std::string_view rest;
};
