#include "options.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

const char usageText[] =
    "usage: autoplay_sim [--games N | --game I] [--seed S] [--max-pieces P] [--jobs J] [--shard K/N]\n"
    "                    [--movie FILE.gif [--movie-pieces P]] [--json] [--progress | --no-progress]\n"
    "       autoplay_sim merge [--json] [--progress | --no-progress] FILE...\n"
    "Plays seeded games of the program in auto mode, headless, and reports how the autoplayer did.\n"
    "  --games N         games to play, numbered from 0 (default 20)\n"
    "  --seed S          seed of the run (default 1); each game's own seed comes from it and\n"
    "                    the game's number, so the same seed gives the same games\n"
    "  --game I          play game I of the run alone, exactly as the whole run plays it\n"
    "  --max-pieces P    stop a game after P pieces (default 10000)\n"
    "  --shard K/N       play only the games whose number i has i mod N = K, with the seeds they\n"
    "                    have in the whole run, and write them as JSON for merge\n"
    "  --jobs J          worker processes playing side by side (default: one per core)\n"
    "  --movie FILE.gif  write the first game played as an animated GIF of the window\n"
    "  --movie-pieces P  end the movie after P pieces (default 200)\n"
    "  --json            print one JSON object, a line per game, instead of text\n"
    "  --progress        show a progress bar on standard error (the default when it is a terminal)\n"
    "merge reads the JSON of the shards of one run, in any order, checks that they hold every game\n"
    "once, and prints the report of the whole run, as text or with --json.\n";

namespace {

constexpr std::int64_t largestSeed = 4294967295;
// Every game of a run has its own seed up to this many games.
constexpr std::int64_t mostGames = largestSeed + 1;
constexpr std::int64_t mostPieces = 1000000000;
constexpr std::int64_t mostJobs = 1024;

struct NumberOption {
    const char* name;
    std::int64_t lowest;
    std::int64_t highest;
};

constexpr NumberOption numberOptions[] = {
    {"--games", 1, mostGames},        {"--seed", 0, largestSeed}, {"--game", 0, largestSeed},
    {"--max-pieces", 1, mostPieces},  {"--jobs", 1, mostJobs},    {"--movie-pieces", 1, mostPieces},
};

bool parseNumber(const char* text, const NumberOption& option, std::int64_t& value)
{
    const char* end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, value);
    return failure == std::errc() && stop == end && value >= option.lowest && value <= option.highest;
}

// "K/N" with 0 <= K < N.
bool parseShard(const char* text, Shard& shard)
{
    const char* end = text + std::strlen(text);
    const auto [slash, indexFailure] = std::from_chars(text, end, shard.index);
    if (indexFailure != std::errc() || slash == end || *slash != '/') {
        return false;
    }
    const auto [stop, countFailure] = std::from_chars(slash + 1, end, shard.count);
    return countFailure == std::errc() && stop == end && shard.count >= 1 && shard.count <= mostGames &&
           shard.index >= 0 && shard.index < shard.count;
}

int cores()
{
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) == 0) {
        return CPU_COUNT(&usable);
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void store(Options& options, const std::string& name, std::int64_t value)
{
    if (name == "--games") {
        options.games = value;
        options.gamesGiven = true;
    } else if (name == "--seed") {
        options.seed = static_cast<std::uint32_t>(value);
    } else if (name == "--game") {
        options.game = value;
    } else if (name == "--max-pieces") {
        options.maxPieces = value;
    } else if (name == "--jobs") {
        options.jobs = static_cast<int>(value);
    } else {
        options.moviePieces = value;
    }
}

// What the options say together, once each is valid alone; "" when they agree.
std::string disagreement(const Options& options, bool moviePiecesGiven)
{
    if (options.game && options.gamesGiven && *options.game >= options.games) {
        return "--game " + std::to_string(*options.game) + " is not among the " + std::to_string(options.games) +
               " games of --games (they are numbered from 0)";
    }
    if (moviePiecesGiven && options.movie.empty()) {
        return "--movie-pieces needs --movie";
    }
    if (options.shard && options.game) {
        return "--shard and --game cannot go together: --game plays one game of the whole run";
    }
    if (options.shard && !options.movie.empty()) {
        return "--shard and --movie cannot go together: film the game alone with --game";
    }
    return "";
}

// The switches a run and a merge both take, for the form of the report and the
// progress bar; false for any other word.
bool takeReportSwitch(const std::string& word, bool& json, bool& progress)
{
    if (word == "--json") {
        json = true;
    } else if (word == "--progress" || word == "--no-progress") {
        progress = word == "--progress";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::int64_t Options::firstGame() const
{
    return game.value_or(shard ? shard->index : 0);
}

std::int64_t Options::gameCount() const
{
    if (game) {
        return 1;
    }
    if (shard) {
        return games > shard->index ? (games - shard->index - 1) / shard->count + 1 : 0;
    }
    return games;
}

std::int64_t Options::gameNumber(std::int64_t index) const
{
    return firstGame() + index * (shard ? shard->count : 1);
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    options.progress = isatty(STDERR_FILENO) != 0;
    options.jobs = cores();
    bool moviePiecesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        const auto* found = std::find_if(std::begin(numberOptions), std::end(numberOptions),
                                         [&option](const NumberOption& each) { return option == each.name; });
        const NumberOption* number = found == std::end(numberOptions) ? nullptr : found;
        if (takeReportSwitch(option, options.json, options.progress)) {
            continue;
        }
        if (option == "--help" || option == "-h") {
            error.clear();
            return std::nullopt;
        } else if (option == "--shard") {
            Shard shard;
            if (value == nullptr) {
                error = "--shard needs a value";
                return std::nullopt;
            }
            if (!parseShard(value, shard)) {
                error = std::string("--shard takes K/N, whole numbers with 0 <= K < N, not '") + value + "'";
                return std::nullopt;
            }
            ++i;
            options.shard = shard;
            options.json = true;
        } else if (number != nullptr || option == "--movie") {
            if (value == nullptr) {
                error = option + " needs a value";
                return std::nullopt;
            }
            ++i;
            std::int64_t parsed = 0;
            if (number == nullptr && *value == '\0') {
                error = "--movie needs a file name";
                return std::nullopt;
            } else if (number == nullptr) {
                options.movie = value;
            } else if (parseNumber(value, *number, parsed)) {
                store(options, option, parsed);
                moviePiecesGiven = moviePiecesGiven || option == "--movie-pieces";
            } else {
                error = option + " takes a whole number from " + std::to_string(number->lowest) + " to " +
                        std::to_string(number->highest) + ", not '" + value + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    error = disagreement(options, moviePiecesGiven);
    if (!error.empty()) {
        return std::nullopt;
    }
    return options;
}

std::optional<MergeOptions> parseMergeOptions(int argc, char** argv, std::string& error)
{
    MergeOptions options;
    options.progress = isatty(STDERR_FILENO) != 0;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if (takeReportSwitch(word, options.json, options.progress)) {
            continue;
        }
        if (word == "--help" || word == "-h") {
            error.clear();
            return std::nullopt;
        } else if (word.starts_with("-")) {
            error = "unknown option '" + word + "' of merge";
            return std::nullopt;
        } else {
            options.files.push_back(word);
        }
    }
    if (options.files.empty()) {
        error = "merge needs the shards' files";
        return std::nullopt;
    }
    return options;
}
