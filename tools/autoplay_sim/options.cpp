/*
 * Turns the command lines of a run, of merge and of compare into option structs, or fills a NoRun
 * that tells why nothing is to run. Each command has a table of rules; parseWords walks the words,
 * lets take check and convert a value, and hands the result to the rule's store function.
 * Conditions that span several options are checked only after all words were read, since options
 * may come in any order. The Options methods then do the arithmetic that maps the games of a shard
 * to their numbers in the whole run.
 */
#include "tools/autoplay_sim/options.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <span>

// Nothing ties this text to the rule tables below, so a new option or a changed default has to be
// written here as well.
const char usageText[] =
    "usage: autoplay_sim [--games N | --game I [--record FILE]] [--seed S] [--max-pieces P] [--jobs J]\n"
    "                    [--shard K/N] [--movie FILE.gif [--movie-pieces P]] [--per-game FILE.csv]\n"
    "                    [--resume FILE] [--json] [--progress | --no-progress]\n"
    "       autoplay_sim --replay FILE [--movie FILE.gif [--movie-pieces P]] [--json]\n"
    "                    [--progress | --no-progress]\n"
    "       autoplay_sim --replay FILE --from LINE|TIME --auto [--record FILE] [--max-pieces P]\n"
    "                    [--json]\n"
    "       autoplay_sim merge [--json] [--per-game FILE.csv] [--verify K [--verify-seed S]]\n"
    "                    [--progress | --no-progress] [--] FILE...\n"
    "       autoplay_sim compare [--json] [--] A.json B.json\n"
    "       autoplay_sim --version\n"
    "Plays seeded games of the program in auto mode, headless, and reports how the autoplayer did.\n"
    "  --games N          games to play, numbered from 0 (default 20)\n"
    "  --seed S           seed of the run (default 1); each game's own seed comes from it and\n"
    "                     the game's number, so the same seed gives the same games\n"
    "  --game I           play game I of the run alone, exactly as the whole run plays it\n"
    "  --record FILE      write the journal of game I to FILE, line by line as it is played, for\n"
    "                     --replay, the desktop program or the page to replay; only with --game,\n"
    "                     as a journal holds one game\n"
    "  --max-pieces P     stop a game after P pieces (default 10000)\n"
    "  --shard K/N        play only the games whose number i has i mod N = K, with the seeds they\n"
    "                     have in the whole run, and write them as JSON for merge\n"
    "  --jobs J           worker processes playing side by side (default: one per core)\n"
    "  --movie FILE.gif   write the first game played, or the one replayed, as an animated GIF of\n"
    "                     the window\n"
    "  --movie-pieces P   end the movie after P pieces (default 200)\n"
    "  --per-game FILE    write one CSV row a game:\n"
    "                     game,seed,pieces,rows,end,seconds,run_seed,max_pieces\n"
    "  --resume FILE      take the finished games from FILE, the --json output of a killed or\n"
    "                     stopped run of the same games and build, and play only the rest\n"
    "  --json             print one JSON object, a line per game as it ends, instead of text\n"
    "  --progress         show a progress bar with the time left on standard error (the\n"
    "                     default when it is a terminal)\n"
    "  --version          print the build: version, git commit, sources and compiler\n"
    "--replay FILE plays a journal, of this simulator, the desktop program or the page, on the\n"
    "headless layer as fast as it runs, checking every checkpoint, and prints what the game\n"
    "came to: pieces, rows cleared, how the replay ended and the last checkpoint it met, as text\n"
    "or with --json; \"-\" is standard input, and a journal's link as the game's page shares\n"
    "it is read as its journal. A journal replays to its end or to the line\n"
    "where it was cut short, or fails where the game goes another way, naming the time and\n"
    "the checkpoint; one larger than any game's journal, of another format or build, or with\n"
    "a line that does not read is refused. It takes none of the options that choose the games\n"
    "to play: the journal holds its game.\n"
    "--from LINE|TIME --auto takes the replay over at the journal's line, or its time (41.5s,\n"
    "700ms, 2:05), or at the idle call after the box it is in, and plays on in auto mode,\n"
    "to show what the autoplayer would have done from there: F3 when the autoplayer is off,\n"
    "Pause when the game is paused, then every tick at the pace the game was left at, until\n"
    "the game is over, --max-pieces more pieces are played, or the autoplayer stalls. The\n"
    "report adds what it played; --record FILE writes the game's journal, the replay's lines\n"
    "up to there, then the play. A moment the journal's game ends before is refused.\n"
    "merge reads the JSON of the shards of one run, in any order (\"-\" is standard input),\n"
    "and prints the report of the whole run, as text or with --json. It refuses, in one line\n"
    "naming the file, shards of two runs or two builds, a game held twice or by none, a lost\n"
    "or cut-short game, totals or timing that are not those of the games, and any game that\n"
    "cannot be: pieces past the cap, \"capped\" short of it, more rows than its pieces fill,\n"
    "a negative count. A shard forged with care to be consistent passes every one of these\n"
    "checks; only playing its games again finds it out:\n"
    "  --verify K         play K games of the run again on this build, chosen by a seed that is\n"
    "                     printed, and refuse the merge if one plays differently (default 0)\n"
    "  --verify-seed S    choose them with seed S, to repeat a verification\n"
    "compare prints run B against run A, as text or with --json, both seen to the smaller of\n"
    "their piece caps: what was censored there and why; the differences in mean rows and mean\n"
    "pieces with their 95% confidence intervals (t) and a Mann-Whitney test on pieces, where\n"
    "no game was censored below that cap; the restricted mean pieces to it (normal) and a\n"
    "log-rank test on the survival, which allow for censoring; and, where both played the\n"
    "same seeds, how many games were played differently.\n"
    "Exit status, of every command: 0 done; 1 the work ran and failed (a write, a worker, a\n"
    "game lost, a replay or a game of --verify that went another way); 2 nothing ran: a bad\n"
    "command line, or an input refused before any game is played (a file that cannot be read,\n"
    "a journal, report or shard refused, a file to write that cannot be made, a closed standard\n"
    "output); 130, 143 or 129 stopped by Ctrl+C, SIGTERM (a scheduler's time limit or cancel)\n"
    "or SIGHUP: a run with its whole report, marked interrupted, of the games that finished\n"
    "and of those cut short, which --resume takes up; merge --verify with none.\n";

namespace {

// What one option takes after its name.
enum class Value { none, number, text, shard, moment };

// A value after conversion. Only the member that the rule's Value calls for is meaningful, except
// that text holds the raw word for every value option. It points into argv and owns nothing.
struct Taken {
    std::int64_t number = 0;
    const char* text = nullptr;
    Shard shard;
    replay::Position moment;
};

// An option: its name, what it takes, and where that goes in the target.
template <typename Target>
struct Rule {
    const char* name;
    Value value;
    // The bounds, both inclusive, are read for Value::number alone; the other rows leave them at
    // 0.
    std::int64_t lowest;
    std::int64_t highest;
    // A plain function pointer, so the lambdas in the tables cannot capture: what they need comes
    // in through the two arguments.
    void (*store)(Target&, const Taken&);
};

// A seed is read as a signed 64-bit number before it is stored unsigned, so this is the largest
// that parseNumber can deliver.
constexpr std::int64_t mostVerifySeed = std::numeric_limits<std::int64_t>::max();

// The casts in the store functions rest on the bounds in the same row: a highest value that did
// not fit the field's type would be cut without a word.
const Rule<Options> runRules[] = {
    {"--games", Value::number, 1, mostGames,
     [](Options& o, const Taken& v) {
         o.games = v.number;
         // Kept apart from games, which has a default: disagreement holds --game against the
         // number of games only when that number was typed.
         o.gamesGiven = true;
     }},
    {"--seed", Value::number, 0, largestSeed,
     [](Options& o, const Taken& v) { o.seed = static_cast<std::uint32_t>(v.number); }},
    {"--game", Value::number, 0, largestSeed, [](Options& o, const Taken& v) { o.game = v.number; }},
    {"--max-pieces", Value::number, 1, mostPieces, [](Options& o, const Taken& v) { o.maxPieces = v.number; }},
    {"--jobs", Value::number, 1, mostJobs, [](Options& o, const Taken& v) { o.jobs = static_cast<int>(v.number); }},
    {"--movie-pieces", Value::number, 1, mostPieces, [](Options& o, const Taken& v) { o.moviePieces = v.number; }},
    {"--shard", Value::shard, 0, 0,
     [](Options& o, const Taken& v) {
         o.shard = v.shard;
         // A shard's result is always JSON. No option sets json back to false, so the order of the
         // words does not matter.
         o.json = true;
     }},
    {"--movie", Value::text, 0, 0, [](Options& o, const Taken& v) { o.movie = v.text; }},
    {"--per-game", Value::text, 0, 0, [](Options& o, const Taken& v) { o.perGame = v.text; }},
    {"--resume", Value::text, 0, 0, [](Options& o, const Taken& v) { o.resume = v.text; }},
    {"--record", Value::text, 0, 0, [](Options& o, const Taken& v) { o.record = v.text; }},
    {"--replay", Value::text, 0, 0, [](Options& o, const Taken& v) { o.replay = v.text; }},
    {"--from", Value::moment, 0, 0, [](Options& o, const Taken& v) { o.from = v.moment; }},
    {"--auto", Value::none, 0, 0, [](Options& o, const Taken&) { o.autoPlay = true; }},
    {"--json", Value::none, 0, 0, [](Options& o, const Taken&) { o.json = true; }},
    {"--progress", Value::none, 0, 0, [](Options& o, const Taken&) { o.progress = true; }},
    {"--no-progress", Value::none, 0, 0, [](Options& o, const Taken&) { o.progress = false; }},
};

const Rule<CompareOptions> compareRules[] = {
    {"--json", Value::none, 0, 0, [](CompareOptions& o, const Taken&) { o.json = true; }},
};

// The number of files is not a matter for these rules: words that are no option are collected by
// parseWords and counted in parseMergeOptions.
const Rule<MergeOptions> mergeRules[] = {
    {"--json", Value::none, 0, 0, [](MergeOptions& o, const Taken&) { o.json = true; }},
    {"--progress", Value::none, 0, 0, [](MergeOptions& o, const Taken&) { o.progress = true; }},
    {"--no-progress", Value::none, 0, 0, [](MergeOptions& o, const Taken&) { o.progress = false; }},
    {"--per-game", Value::text, 0, 0, [](MergeOptions& o, const Taken& v) { o.perGame = v.text; }},
    {"--verify", Value::number, 0, mostGames, [](MergeOptions& o, const Taken& v) { o.verify = v.number; }},
    {"--verify-seed", Value::number, 0, mostVerifySeed,
     [](MergeOptions& o, const Taken& v) { o.verifySeed = static_cast<std::uint64_t>(v.number); }},
};

// The whole word has to be the number: "12x" stops before the x and fails, "" has no digits, and a
// number too large for 64 bits comes back as a failure. from_chars skips no spaces and takes no
// plus sign, so " 5" and "+5" fail too. value may have been written even when the result is false,
// as with "12x", so it counts only on true.
bool parseNumber(const char* text, std::int64_t lowest, std::int64_t highest, std::int64_t& value)
{
    const char* end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, value);
    return failure == std::errc() && stop == end && value >= lowest && value <= highest;
}

// What a value option's word after it means; "" when it is valid, else why not.
template <typename Target>
std::string take(const Rule<Target>& rule, const char* value, Taken& taken)
{
    const std::string name = rule.name;
    taken.text = value;
    if (rule.value == Value::number && !parseNumber(value, rule.lowest, rule.highest, taken.number)) {
        return name + " takes a whole number from " + std::to_string(rule.lowest) + " to " +
               std::to_string(rule.highest) + ", not '" + value + "'";
    }
    if (rule.value == Value::shard) {
        const std::optional<Shard> shard = parseShard(value);
        if (!shard) {
            return name + " takes K/N, whole numbers with 0 <= K < N, not '" + value + "'";
        }
        taken.shard = *shard;
    }
    // An empty name, as a quoted but unset shell variable gives, has to be refused here:
    // disagreement reads an empty string in the options as "not given".
    if (rule.value == Value::text && *value == '\0') {
        return name + " needs a file name";
    }
    if (rule.value == Value::moment) {
        const std::optional<replay::Position> moment = replay::positionOf(value);
        if (!moment) {
            return name + " takes a line or a time (523, 41.5s, 700ms, 2:05), not '" + value + "'";
        }
        taken.moment = *moment;
    }
    return "";
}

// Reads the words by the rules into target; the words that are no option go to
// positional, or are refused when it is null. A value option may be given once;
// a switch any number of times. "--" ends the options.
template <typename Target>
bool parseWords(std::span<char*> words, std::span<const Rule<Target>> rules, Target& target,
                std::vector<std::string>* positional, const std::string& of, std::set<std::string>& given,
                NoRun& instead)
{
    // Set by "--" and never cleared: from then on even "--json" is a file name where the command
    // takes files, and a refused word where it does not.
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i];
        // Names are matched whole. "--jobs=4" or a shortened "--job" finds no rule and ends up as
        // an unknown option.
        const auto rule =
            std::find_if(rules.begin(), rules.end(), [&word](const Rule<Target>& r) { return word == r.name; });
        // This test comes before the option tests so that words after "--" are not read as
        // options. A lone "-" counts as a positional word too, being the name for standard input.
        // Where positional is null, a bare word such as "foo" falls through to the unknown option
        // below. A "-" that is an option's value, as in "--replay -", does not arrive here,
        // because the loop has already stepped over it.
        if (optionsEnded || word == "-" || (!word.starts_with("-") && positional != nullptr)) {
            if (positional == nullptr) {
                instead.error = "unknown option '" + word + "'" + of;
                return false;
            }
            positional->push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h" || word == "--version") {
            // Returns false with an empty error, which is how a caller tells a request for help or
            // the version from a bad command line. Words after this one are not looked at, but a
            // mistake before it has already been reported.
            instead = NoRun{"", word == "--version"};
            return false;
        } else if (rule == rules.end()) {
            instead.error = "unknown option '" + word + "'" + of;
            return false;
        } else if (rule->value == Value::none) {
            // Switches are not entered in given, so they may be repeated. --progress and
            // --no-progress write the same field, and the last one wins.
            rule->store(target, Taken{});
        } else {
            // The following word is the value whatever it begins with, so only the end of the
            // command line can leave an option without one.
            if (i + 1 == words.size()) {
                instead.error = word + " needs a value";
                return false;
            }
            // insert reports false in its second member when the name is already there. The set
            // also serves disagreement later, as the record of which value options were typed.
            if (!given.insert(word).second) {
                instead.error = word + " is given twice: give it once";
                return false;
            }
            Taken taken;
            // Stepping i here consumes the value, so the loop does not meet it again as a word of
            // its own.
            instead.error = take(*rule, words[++i], taken);
            if (!instead.error.empty()) {
                return false;
            }
            // Reached only when take found nothing wrong.
            rule->store(target, taken);
        }
    }
    return true;
}

// What a replay plays is the journal's game, as it was recorded; taken over,
// it plays on with a piece cap and a journal of its own.
constexpr const char* playingOptions[] = {"--games", "--game",     "--seed",   "--max-pieces", "--jobs",
                                          "--shard", "--per-game", "--resume", "--record"};
// Exceptions to the list above, so a name has an effect here only if it is in that list as well.
// They hold only with --auto.
constexpr const char* playingOnOptions[] = {"--max-pieces", "--record"};

bool playsOnWith(const std::string& option)
{
    return std::find(std::begin(playingOnOptions), std::end(playingOnOptions), option) != std::end(playingOnOptions);
}

// What the options say together, once each is valid alone; "" when they agree.
std::string disagreement(const Options& options, const std::set<std::string>& given)
{
    // Asks given and not the fields, because a typed "--seed 1" looks the same in the options as
    // the default. "--replay j --from 5 --auto --max-pieces 50" passes, while the same line with
    // --seed 3 is refused and the message names --seed. The first clash found is the one reported.
    for (const char* playing : playingOptions) {
        if (!options.replay.empty() && given.contains(playing) && !(options.autoPlay && playsOnWith(playing))) {
            return std::string("--replay and ") + playing +
                   " cannot go together: a replay plays the journal's game as it was recorded";
        }
    }
    // True when exactly one of the two was given. Past this point they come as a pair, so the
    // checks below look at from alone and mean both.
    if (options.autoPlay != options.from.has_value()) {
        return options.autoPlay ? "--auto needs --from: the moment of the replay to play on from"
                                : "--from is for --auto: the replay is taken over there";
    }
    if (options.from && options.replay.empty()) {
        return "--from and --auto take a replay over: give its journal with --replay";
    }
    if (options.from && !options.movie.empty()) {
        return "--auto and --movie cannot go together: film the replay alone";
    }
    // "--game 25" by itself is fine although a run has 20 games by default. With "--games 20"
    // typed as well it is refused, as those games are 0 to 19.
    if (options.game && options.gamesGiven && *options.game >= options.games) {
        return "--game " + std::to_string(*options.game) + " is not among the " + std::to_string(options.games) +
               " games of --games (they are numbered from 0)";
    }
    // Every condition is worked out before the loop looks at the first one, so none may rely on an
    // earlier row having returned. --movie-pieces is looked up in given because its field has a
    // default; the others show in their fields whether they were set.
    const struct {
        bool together;
        const char* why;
    } conflicts[] = {
        {given.contains("--movie-pieces") && options.movie.empty(), "--movie-pieces needs --movie"},
        {!options.record.empty() && !options.game && !options.autoPlay,
         "--record needs --game: a journal holds one game"},
        {options.shard && options.game,
         "--shard and --game cannot go together: --game plays one game of the whole run"},
        {options.shard && !options.movie.empty(),
         "--shard and --movie cannot go together: film the game alone with --game"},
        {!options.resume.empty() && options.game,
         "--resume and --game cannot go together: --game plays its one game anew"},
        {!options.resume.empty() && !options.movie.empty(),
         "--resume and --movie cannot go together: film the game alone with --game"},
    };
    // The order of the rows decides which message appears when several conflicts hold.
    for (const auto& conflict : conflicts) {
        if (conflict.together) {
            return conflict.why;
        }
    }
    return "";
}

}  // namespace

// The number of cores this process may run on, between 1 and mostJobs, so that the default for
// --jobs stays within the range that the option itself accepts.
int usableCores()
{
    cpu_set_t usable;
    // The affinity mask counts only the cores the process is allowed, so under a scheduler or
    // taskset that grants 4 of 64 cores the answer is 4, where the count of online cores would
    // start far too many workers.
    if (sched_getaffinity(0, sizeof usable, &usable) == 0) {
        return std::min<int>(CPU_COUNT(&usable), static_cast<int>(mostJobs));
    }
    // Taken when the mask could not be read, as happens when the kernel's mask is larger than a
    // cpu_set_t. sysconf returns -1 when it cannot tell, which becomes one worker.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(std::min<long>(online, mostJobs)) : 1;
}

std::int64_t Options::firstGame() const
{
    // A single game goes before a shard, and a shard's first game is its index K, since K mod N =
    // K.
    return game.value_or(shard ? shard->index : 0);
}

std::int64_t Options::gameCount() const
{
    if (game) {
        return 1;
    }
    if (shard) {
        // Counts the numbers K, K + N, K + 2N and so on below games. For 10 games and shard 1/4 it
        // is (10 - 1 - 1) / 4 + 1 = 3, the games 1, 5 and 9. The comparison is needed when the run
        // has no game for the shard: with 2 games and shard 3/4 the division would round -2 / 4 to
        // 0 and give 1 instead of 0.
        return games > shard->index ? (games - shard->index - 1) / shard->count + 1 : 0;
    }
    return games;
}

std::int64_t Options::gameNumber(std::int64_t index) const
{
    // index counts this process's own games from 0 and has to stay below gameCount(). In shard
    // 1/4, index 2 is game 1 + 2 * 4 = 9. gameOf in merge.cpp does the reverse, from the game's
    // number to its place in the shard, so the two must change together.
    return firstGame() + index * (shard ? shard->count : 1);
}

std::optional<Shard> parseShard(const std::string& text)
{
    Shard shard;
    const char* end = text.data() + text.size();
    const auto [slash, indexFailure] = std::from_chars(text.data(), end, shard.index);
    // The test for the end comes before the character is read: "3" alone stops at the end and has
    // no slash to look at.
    if (indexFailure != std::errc() || slash == end || *slash != '/') {
        return std::nullopt;
    }
    const auto [stop, countFailure] = std::from_chars(slash + 1, end, shard.count);
    // A count of at least 1 keeps the divisions by it in gameCount and gameOf from dividing by
    // zero. Indexes start at 0, so "0/1" is the whole run and "3/3" is refused. "2/8x" fails as
    // its count does not reach the end of the text.
    if (countFailure != std::errc() || stop != end || shard.count < 1 || shard.count > mostGames || shard.index < 0 ||
        shard.index >= shard.count) {
        return std::nullopt;
    }
    return shard;
}

// Gives the form that parseShard reads, so index 2 of 8 becomes "2/8" and can be read back.
std::string shardName(const Shard& shard)
{
    return std::to_string(shard.index) + "/" + std::to_string(shard.count);
}

std::optional<Options> parseOptions(int argc, char** argv, NoRun& instead)
{
    Options options;
    // The defaults that depend on the machine go in before the words are read, so that --progress,
    // --no-progress and --jobs can replace them.
    options.progress = isatty(STDERR_FILENO) != 0;
    options.jobs = usableCores();
    std::set<std::string> given;
    // Skips the program's name; max keeps the length from going negative when argc is 0. The null
    // for positional means that a run takes no bare words.
    if (!parseWords<Options>(std::span(argv + 1, static_cast<std::size_t>(std::max(argc - 1, 0))), runRules, options,
                             nullptr, "", given, instead)) {
        return std::nullopt;
    }
    // Run only on options that are each valid alone. It writes "" when they agree, so error is
    // empty whenever options are returned.
    instead.error = disagreement(options, given);
    if (!instead.error.empty()) {
        return std::nullopt;
    }
    return options;
}

std::optional<MergeOptions> parseMergeOptions(int argc, char** argv, NoRun& instead)
{
    MergeOptions options;
    options.progress = isatty(STDERR_FILENO) != 0;
    std::set<std::string> given;
    // No word is skipped here, unlike in parseOptions: argv has to start after the command word,
    // or "merge" itself would be taken for a file.
    if (!parseWords<MergeOptions>(std::span(argv, static_cast<std::size_t>(argc)), mergeRules, options, &options.files,
                                  " of merge", given, instead)) {
        return std::nullopt;
    }
    // mergeShards relies on this, as its report is built from the first shard.
    if (options.files.empty()) {
        instead.error = "merge needs the shards' files";
        return std::nullopt;
    }
    // An explicit "--verify 0" counts as no verification, so a seed beside it is refused as well.
    if (options.verifySeed && options.verify == 0) {
        instead.error = "--verify-seed needs --verify";
        return std::nullopt;
    }
    return options;
}

std::optional<CompareOptions> parseCompareOptions(int argc, char** argv, NoRun& instead)
{
    CompareOptions options;
    std::vector<std::string> files;
    std::set<std::string> given;
    if (!parseWords<CompareOptions>(std::span(argv, static_cast<std::size_t>(argc)), compareRules, options, &files,
                                    " of compare", given, instead)) {
        return std::nullopt;
    }
    // Checked after all words, so the message can give the full number of files found. An option
    // between the two names does no harm.
    if (files.size() != 2) {
        instead.error = "compare takes two reports, A.json and B.json, not " + std::to_string(files.size());
        return std::nullopt;
    }
    // The order on the command line is kept: the first report is A and the second is B, which the
    // comparison is read against.
    options.first = files[0];
    options.second = files[1];
    return options;
}
