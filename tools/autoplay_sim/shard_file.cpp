/*
 * Parses a report line by line into a ShardFile, then renders what it parsed with jsonOpening,
 * jsonGame and jsonClose and compares the result with the file. The field parsers can therefore be
 * lenient, because text they skip over still has to match the rendering. ShardReader takes the
 * opening first, then one game a line until the line that closes the games, then the totals and
 * timing. Each step relies on the ones before it, and the first non-empty error string ends the
 * reading. Only the timing line is parsed without being rendered again.
 */
#include "shard_file.h"

#include <charconv>
#include <limits>

#include "game_seeds.h"
#include "json_fields.h"

namespace {

constexpr std::string_view closeLine = "],";
constexpr std::string_view timingStart = "\"timing\": ";
constexpr std::string_view histogramStart = "\"histogram_100ns\": [";
constexpr std::string_view timingEnd = "]}}}";

// The lines without their line feeds; a last line without one is kept, as cut.
std::vector<std::string_view> splitLines(std::string_view text)
{
    // The views point into text, so its buffer must outlive them. "a\nb\n" and "a\nb" both give
    // two lines; a final line feed adds no empty line, which is why ShardReader has to note
    // separately whether it was there.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::optional<std::uint32_t> seedField(std::string_view line, std::string_view key)
{
    // The range is checked on the 64-bit value before it is narrowed: 4294967296 is refused here,
    // where the cast alone would turn it into seed 0.
    const std::optional<std::int64_t> seed = integerField(line, key);
    if (!seed || *seed < 0 || *seed > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*seed);
}

// The run an opening line describes; it must read back exactly as jsonOpening writes it.
std::optional<Options> openingRun(std::string_view line)
{
    const std::optional<std::uint32_t> seed = seedField(line, "seed");
    const std::optional<std::int64_t> maxPieces = integerField(line, "max_pieces");
    const std::optional<std::int64_t> asked = integerField(line, "games_asked");
    if (!seed || !maxPieces || !asked || !line.starts_with("{\"seed\": ")) {
        return std::nullopt;
    }
    Options run;
    run.seed = *seed;
    run.maxPieces = *maxPieces;
    run.games = *asked;
    // An opening without an index is that of a whole run, whose size is games_asked. With an
    // index, run_games gives the size of the whole run and replaces it; games_asked is then
    // checked only by the comparison with jsonOpening below.
    if (const std::optional<std::int64_t> index = integerField(line, "index")) {
        const std::optional<std::int64_t> count = integerField(line, "count");
        const std::optional<std::int64_t> games = integerField(line, "run_games");
        // Indexes count from 0, so with a count of 3 the valid ones are 0, 1 and 2. This comes
        // before the shard is stored, so nothing that does arithmetic with it meets a count below
        // 1.
        if (!count || !games || *count < 1 || *index < 0 || *index >= *count) {
            return std::nullopt;
        }
        run.shard = Shard{*index, *count};
        run.games = *games;
    }
    if (run.games < 1 || jsonOpening(run) != line) {
        return std::nullopt;
    }
    return run;
}

// A game line without its comma; it must read back exactly as jsonGame writes it.
std::optional<GameOutcome> gameFrom(std::string_view line)
{
    const std::optional<std::int64_t> game = integerField(line, "game");
    const std::optional<std::uint32_t> seed = seedField(line, "seed");
    if (!game || !seed) {
        return std::nullopt;
    }
    GameOutcome outcome{*game, *seed, std::nullopt, ""};
    // With true, jsonGame writes the game as the first in the list: a line feed and no comma
    // before it. That is why the line feed is put in front of the line here.
    const auto readsBack = [&line](const GameOutcome& candidate) {
        return jsonGame(candidate, true) == "\n" + std::string(line);
    };
    if (const std::optional<std::string> lost = stringField(line, "lost")) {
        outcome.lostBecause = *lost;
        return readsBack(outcome) ? std::optional(outcome) : std::nullopt;
    }
    const std::optional<std::int64_t> pieces = integerField(line, "pieces");
    const std::optional<std::int64_t> rows = integerField(line, "rows_cleared");
    const std::optional<std::int64_t> notices = integerField(line, "notices");
    if (!pieces || !rows || !notices) {
        return std::nullopt;
    }
    // The ending is not parsed. Each possible one is rendered in turn, and the one that reproduces
    // the line is the game's; a new GameEnd value must be added to this list, or games that end
    // that way are refused.
    for (const GameEnd end : {GameEnd::gameOver, GameEnd::capped, GameEnd::stalled}) {
        outcome.result = GameResult{*pieces, *rows, *notices, end};
        if (readsBack(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

// Reads "[step, count]" off the front of text.
bool takeStep(std::string_view& text, LatencyHistogram::Step& step)
{
    // For "[12, 3], [15, 1]" the first number stops at the comma, the second at the bracket, and
    // the 7 characters of "[12, 3]" are removed. The text moves only on success, while step may be
    // half filled after a failure. The ", " is checked before comma + 2 is formed, and close
    // against end before it is read.
    const char* end = text.data() + text.size();
    if (!text.starts_with('[')) {
        return false;
    }
    const auto [comma, stepFailure] = std::from_chars(text.data() + 1, end, step.step);
    if (stepFailure != std::errc() || std::string_view(comma, end).substr(0, 2) != ", ") {
        return false;
    }
    const auto [close, countFailure] = std::from_chars(comma + 2, end, step.count);
    if (countFailure != std::errc() || close == end || *close != ']' || step.count < 1) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(close + 1 - text.data()));
    return true;
}

// The histogram at the end of the timing line.
std::optional<std::vector<LatencyHistogram::Step>> histogramFrom(std::string_view line)
{
    const std::size_t at = line.find(histogramStart);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(at + histogramStart.size());
    std::vector<LatencyHistogram::Step> steps;
    // takeStep consumes the bracket that closes a step, so the one that begins timingEnd closes
    // the whole list. An empty histogram ends the loop at once and gives no steps. Text that runs
    // out before timingEnd fails in the separator check or in takeStep, so the loop cannot run on.
    while (!rest.starts_with(timingEnd)) {
        LatencyHistogram::Step step{};
        if (!steps.empty() && !rest.starts_with(", ")) {
            return std::nullopt;
        }
        // Every step but the first follows a ", ", whose presence was checked just above.
        rest.remove_prefix(steps.empty() ? 0 : 2);
        if (!takeStep(rest, step)) {
            return std::nullopt;
        }
        steps.push_back(step);
    }
    // The loop stops when the rest merely starts with timingEnd; this refuses a line with anything
    // after it.
    return rest == timingEnd ? std::optional(steps) : std::nullopt;
}

// Reads one file, once. The methods share shard, which grows as lines are accepted: the number of
// games in it tells which game must come next. Each reading method returns "" or the whole error
// line. The name and the text are borrowed and must outlive the reader.
class ShardReader {
public:
    ShardReader(const std::string& name, std::string_view text)
        : name(name), text(text), lines(splitLines(text)), cut(!text.empty() && !text.ends_with('\n'))
    {
    }

    std::optional<ShardFile> read(std::string& error)
    {
        error = readOpening();
        for (std::size_t line = 1; error.empty() && !closed; ++line) {
            error = readLine(line);
        }
        if (error.empty()) {
            error = readClose();
        }
        return error.empty() ? std::optional(shard) : std::nullopt;
    }

private:
    std::string readOpening()
    {
        if (lines.empty()) {
            return name + ": is empty";
        }
        const std::string_view opening = lines.front();
        const std::optional<std::string> version = stringField(opening, "version");
        // Tested before the opening is parsed, so that a report from another version gets this
        // message even if its opening has a different form.
        if (version && *version != programVersion) {
            return name + ": game " + std::to_string(integerField(opening, "index").value_or(0)) +
                   " was played by version " + *version + " of the program, not by this one, " + programVersion;
        }
        const std::optional<Options> run = openingRun(opening);
        if (!run) {
            return name + (cut && lines.size() == 1 ? ": is cut short in its first line"
                                                    : ": line 1 is not the opening of a --json report of autoplay_sim");
        }
        shard.run = *run;
        return "";
    }

    // A game, or the line that closes the games.
    std::string readLine(std::size_t line)
    {
        const std::int64_t index = static_cast<std::int64_t>(shard.games.size());
        const bool gamesLeft = index < shard.run.gameCount();
        // The file ended cleanly after a line feed, but the line that closes the games never came.
        if (line == lines.size()) {
            return name + ": is cut short " + afterGames() + ": " +
                   (gamesLeft ? nextGame() + " and the totals are missing" : "the totals are missing");
        }
        const std::string_view text = lines[line];
        // Compared before the test for a cut line: a file that ends in "]," without a line feed
        // passes here, and readClose then reports its totals as cut short.
        if (text == closeLine) {
            closed = true;
            return gamesLeft ? name + ": " + nextGame() + " was not played: the shard did not finish" : "";
        }
        // A last line without its line feed is never taken as a game, even if it looks complete.
        if (cut && line + 1 == lines.size()) {
            return cutShort(text, line);
        }
        return takeGame(text, line);
    }

    std::string cutShort(std::string_view text, std::size_t line) const
    {
        // Game lines start with a brace, so a cut line that starts otherwise belongs to what
        // follows the games.
        if (!text.starts_with("{")) {
            return name + ": the totals " + afterGames() + " are cut short";
        }
        // The cut may have come before the game's number; the number due at this position then
        // stands in for it.
        const std::optional<std::int64_t> game = integerField(text, "game");
        const std::int64_t expected = shard.run.gameNumber(static_cast<std::int64_t>(shard.games.size()));
        return name + ": game " + std::to_string(game.value_or(expected)) + " is cut short (line " +
               std::to_string(line + 1) + ")";
    }

    // The line must hold the next game of the shard, with its seed in the run.
    std::string takeGame(std::string_view text, std::size_t line)
    {
        const std::string where = "line " + std::to_string(line + 1);
        // Whether the comma belongs there is not decided here. A missing or extra one shows up in
        // readClose, when the file is compared with the rendered games.
        const std::size_t comma = text.ends_with(',') ? 1 : 0;  // that joins the line to the next game
        const std::optional<GameOutcome> outcome = gameFrom(text.substr(0, text.size() - comma));
        if (!outcome) {
            return name + ": " + where + " is not a game: " + std::string(text.substr(0, 80));
        }
        const std::int64_t index = static_cast<std::int64_t>(shard.games.size());
        // Must come before nextGame is used, which would otherwise name a game beyond the end of
        // the shard.
        if (index >= shard.run.gameCount()) {
            return name + ": shard " + shardName() + " has no more games (" + where + " holds game " +
                   std::to_string(outcome->game) + ")";
        }
        // Holds the games to their exact order, so a repeated or swapped line is also reported as
        // the expected game missing.
        if (outcome->game != shard.run.gameNumber(index)) {
            return name + ": " + nextGame() + " is missing (" + where + " holds game " +
                   std::to_string(outcome->game) + ")";
        }
        // The seed follows from the run's seed and the game's number, so a game copied from a run
        // with another seed is caught even where its number fits.
        if (outcome->seed != gameSeed(shard.run.seed, outcome->game)) {
            return name + ": game " + std::to_string(outcome->game) + " has seed " + std::to_string(outcome->seed) +
                   ", not its seed in a run of seed " + std::to_string(shard.run.seed);
        }
        shard.games.push_back(*outcome);
        return "";
    }

    // The totals must be those of the games read; the timing comes from the last line.
    std::string readClose()
    {
        // There is at least the opening line, or readOpening would have failed. If the file stops
        // right after "],", this is that line, and the timing test below refuses it.
        const std::string_view timing = lines.back();
        if (cut) {
            return name + ": the totals " + afterGames() + " are cut short";
        }
        const std::optional<std::int64_t> workers = integerField(timing, "workers");
        const std::optional<double> seconds = realField(timing, "seconds");
        const std::optional<std::vector<LatencyHistogram::Step>> steps = histogramFrom(timing);
        if (!timing.starts_with(timingStart) || !workers || !seconds || !steps) {
            return name + ": the timing " + afterGames() + " is not as the simulator writes it";
        }
        shard.workers = static_cast<int>(*workers);
        shard.seconds = *seconds;
        shard.adviseSteps = *steps;
        // The totals are computed anew from the games and the histogram; those in the file are
        // never parsed, only compared as text.
        Summary summary;
        for (const GameOutcome& game : shard.games) {
            summary.add(game);
        }
        summary.adviseLatency.addSteps(shard.adviseSteps);
        std::string written = jsonOpening(shard.run);
        for (std::size_t i = 0; i < shard.games.size(); ++i) {
            written += jsonGame(shard.games[i], i == 0);
        }
        written += jsonClose(shard.run, summary);
        const std::size_t untimed = written.find(timingStart);
        // Leaves out the timing line and its line feed, which is there because cut is false. With
        // 1000 characters and a timing line of 100, the first 899 are compared, up to and
        // including the line feed before the timing.
        if (text.substr(0, text.size() - timing.size() - 1) != written.substr(0, untimed)) {
            return name + ": the totals " + afterGames() + " do not match its games";
        }
        return "";
    }

    std::string afterGames() const
    {
        return shard.games.empty() ? "after its opening" : "after game " + std::to_string(shard.games.back().game);
    }

    // Meant for when games are left: the callers check the index against gameCount first.
    std::string nextGame() const
    {
        const std::int64_t index = static_cast<std::int64_t>(shard.games.size());
        return "game " + std::to_string(shard.run.gameNumber(index)) + " of shard " + shardName();
    }

    std::string shardName() const
    {
        const Shard whole = shard.run.shard.value_or(Shard{});
        return std::to_string(whole.index) + "/" + std::to_string(whole.count);
    }

    const std::string& name;
    std::string_view text;
    std::vector<std::string_view> lines;
    // The text does not end in a line feed, so its last line may be incomplete. False for an empty
    // text, which readOpening reports by itself.
    bool cut;
    bool closed = false;
    ShardFile shard;
};

}  // namespace

// error is overwritten in every case and is "" on success. After a failure the games already read
// are dropped with the reader.
std::optional<ShardFile> readShardFile(const std::string& name, std::string_view text, std::string& error)
{
    ShardReader reader(name, text);
    return reader.read(error);
}
