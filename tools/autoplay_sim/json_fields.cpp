/*
 * Looks a key up anywhere in a line and converts what stands behind it, so the order of the fields
 * does not matter and no position is kept between calls. The three public functions share
 * valueAfter(), which answers a view to the end of the line; each conversion finds for itself
 * where its value stops. A missing key and a value that does not convert both give nothing.
 */
#include "json_fields.h"

#include <charconv>

namespace {

// What follows "key": , or nothing when the line lacks the key.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key)
{
    const std::string quoted = "\"" + std::string(key) + "\": ";
    const std::size_t at = line.find(quoted);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return line.substr(at + quoted.size());
}

template <typename Number>
std::optional<Number> numberField(std::string_view line, std::string_view key)
{
    const std::optional<std::string_view> value = valueAfter(line, key);
    Number number{};
    // The text behind the number is not looked at: "12, ..." reads as 12, and "1.5" read as an
    // integer gives 1.
    if (!value || std::from_chars(value->data(), value->data() + value->size(), number).ec != std::errc()) {
        return std::nullopt;
    }
    return number;
}

// The character a \u escape stands for: the report escapes only control characters.
std::optional<char> escapedControl(std::string_view hex)
{
    unsigned code = 0;
    // All four characters must be hexadecimal digits, and the code below 0x20.
    if (hex.size() < 4 || std::from_chars(hex.data(), hex.data() + 4, code, 16).ptr != hex.data() + 4 ||
        code >= 0x20) {
        return std::nullopt;
    }
    return static_cast<char>(code);
}

}  // namespace

std::optional<std::int64_t> integerField(std::string_view line, std::string_view key)
{
    return numberField<std::int64_t>(line, key);
}

std::optional<double> realField(std::string_view line, std::string_view key)
{
    return numberField<double>(line, key);
}

std::optional<std::string> stringField(std::string_view line, std::string_view key)
{
    std::optional<std::string_view> value = valueAfter(line, key);
    if (!value || !value->starts_with('"')) {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < value->size(); ++i) {
        const char c = (*value)[i];
        if (c == '"') {
            return text;
        }
        if (c != '\\' || i + 1 == value->size()) {
            text += c;
        } else if (const char escaped = (*value)[++i]; escaped != 'u') {
            text += escaped;
        } else if (const std::optional<char> control = escapedControl(value->substr(i + 1))) {
            text += *control;
            // Skips the four digits; the loop's own step leaves the last one.
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    // The line ended before the closing quote.
    return std::nullopt;
}
