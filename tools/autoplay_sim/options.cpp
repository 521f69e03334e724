#include "options.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>

const char usageText[] =
    "usage: autoplay_sim [--games N] [--seed S] [--max-pieces P] [--json] [--progress | --no-progress]\n"
    "Plays seeded games headless, exactly as auto mode does, and reports how the autoplayer did.\n"
    "  --games N       games to play (default 20)\n"
    "  --seed S        seed of the piece sequence (default 1); the same seed gives the same games\n"
    "  --max-pieces P  stop a game after P pieces (default 10000)\n"
    "  --json          print one JSON object instead of text\n"
    "  --progress      show a progress bar on standard error (the default when it is a terminal)\n";

namespace {

template <typename Number>
bool parseNumber(const char* text, Number lowest, Number& value)
{
    const char* end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, value);
    return failure == std::errc() && stop == end && value >= lowest;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    options.progress = isatty(STDERR_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool valueUsed = false;
        if (option == "--help" || option == "-h") {
            error.clear();
            return std::nullopt;
        } else if (option == "--json") {
            options.json = true;
        } else if (option == "--progress") {
            options.progress = true;
        } else if (option == "--no-progress") {
            options.progress = false;
        } else if (option == "--games" || option == "--seed" || option == "--max-pieces") {
            if (value == nullptr) {
                error = option + " needs a value";
                return std::nullopt;
            }
            valueUsed = true;
            const bool valid = option == "--games"  ? parseNumber(value, 1, options.games)
                               : option == "--seed" ? parseNumber(value, 0u, options.seed)
                                                    : parseNumber(value, 1, options.maxPieces);
            if (!valid) {
                error = option + " takes a whole number" + (option == "--seed" ? "" : " of at least 1") +
                        ", not '" + value + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
        i += valueUsed;
    }
    return options;
}
