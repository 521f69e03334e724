/*
 * The readers work on the front of rest and shorten it after a successful read, so a failed call
 * leaves the cursor where it stood and another form can be tried there. The field overloads hand
 * the matching reader to taken, which puts rest back when the text before, the key or the value
 * does not fit.
 */
#include "tools/autoplay_sim/shards/json_cursor.h"

#include <charconv>
#include <cmath>

namespace {

// The character a \u escape stands for: the report escapes only control characters.
std::optional<char> escapedControl(std::string_view hex)
{
    unsigned code = 0;
    if (hex.size() < 4 || std::from_chars(hex.data(), hex.data() + 4, code, 16).ptr != hex.data() + 4 || code >= 0x20) {
        return std::nullopt;
    }
    return static_cast<char>(code);
}

}  // namespace

bool JsonCursor::literal(std::string_view expected)
{
    if (!rest.starts_with(expected)) {
        return false;
    }
    rest.remove_prefix(expected.size());
    return true;
}

bool JsonCursor::key(std::string_view name)
{
    const std::string quoted = "\"" + std::string(name) + "\": ";
    return literal(quoted);
}

std::string JsonCursor::keyHere() const
{
    // The copy moves instead of this cursor.
    JsonCursor probe = *this;
    const std::optional<std::string> name = probe.string();
    return name && probe.literal(":") ? *name : "";
}

std::optional<std::int64_t> JsonCursor::integer()
{
    std::int64_t value = 0;
    const auto [stop, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (failure != std::errc()) {
        return std::nullopt;
    }
    rest.remove_prefix(static_cast<std::size_t>(stop - rest.data()));
    return value;
}

std::optional<double> JsonCursor::number()
{
    double value = 0;
    // The fixed format takes no exponent: 1e5 reads as 1 and leaves e5. from_chars also accepts
    // inf and nan, which isfinite turns away.
    const auto [stop, failure] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::fixed);
    if (failure != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    rest.remove_prefix(static_cast<std::size_t>(stop - rest.data()));
    return value;
}

std::optional<std::string> JsonCursor::string()
{
    if (!rest.starts_with('"')) {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        // A backslash at the very end is kept as text, but no closing quote can follow, so the
        // read fails.
        if (c != '\\' || i + 1 == rest.size()) {
            text += c;
        } else if (const char escaped = rest[++i]; escaped != 'u') {
            text += escaped;
        } else if (const std::optional<char> control = escapedControl(rest.substr(i + 1))) {
            text += *control;
            // i stands on the u; this steps over its four digits.
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool JsonCursor::field(std::string_view before, std::string_view name, std::int64_t& value)
{
    return taken(before, name, value, &JsonCursor::integer);
}

bool JsonCursor::field(std::string_view before, std::string_view name, double& value)
{
    return taken(before, name, value, &JsonCursor::number);
}

bool JsonCursor::field(std::string_view before, std::string_view name, std::string& value)
{
    return taken(before, name, value, &JsonCursor::string);
}
