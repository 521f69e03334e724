/*
 * Reads a JSON report line by line and accepts its opening, games and totals by writing the parsed
 * values out again and comparing the text, so the writer's code defines the format. ShardReader
 * goes from the opening through the game lines and totals to the timing line; the Summary it fills
 * along the way also tells which game must come next and what the totals should say. GameLines
 * reads the games a second time through the same readOpening and readGameLine. Both readings build
 * a digest over the game lines, so a caller can compare them.
 */
#include "tools/autoplay_sim/shards/shard_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/dimensions.h"
#include "tools/autoplay_sim/run/game_seeds.h"
#include "tools/autoplay_sim/shards/json_cursor.h"
#include "tools/autoplay_sim/shards/timing_line.h"

namespace {

constexpr std::string_view closeLine = "],";
constexpr std::string_view movieStart = "\"movie\": ";
// Full rows are what a game clears, and a piece brings four squares to fill them.
constexpr std::int64_t squaresPerPiece = 4;
// The lost games a refused merge names.
constexpr std::size_t lostGamesNamed = 3;

// FNV-1a: enough to tell a file read twice from one changed in between.
constexpr std::uint64_t digestStart = 14695981039346656037ull;
constexpr std::uint64_t digestPrime = 1099511628211ull;

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

std::uint64_t addToDigest(std::uint64_t digest, std::string_view line)
{
    for (const char c : line) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, so the
        // digest is the same on each platform.
        digest = (digest ^ static_cast<unsigned char>(c)) * digestPrime;
    }
    // The line end is counted too, so that the lines ab, c and the lines a, bc give different
    // input.
    return (digest ^ '\n') * digestPrime;
}

// Why the game cannot have been played as its line says; "" when it can.
std::string impossibility(const GameOutcome& outcome, std::int64_t maxPieces)
{
    // The result must be present; readGameLine calls this for games that were not lost.
    const GameResult& game = *outcome.result;
    const std::string pieces = count(game.pieces) + (game.pieces == 1 ? " piece" : " pieces");
    if (game.pieces < 0 || game.rowsCleared < 0 || game.notices < 0 || outcome.advices < 0) {
        return "has a negative count";
    }
    if (game.pieces > maxPieces) {
        return "has " + pieces + ", past the cap of " + count(maxPieces);
    }
    // An end other than game over must be capped at the cap and nowhere else. With a cap of 1000,
    // capped at 990 is refused, and so is an end that is neither of the two at 1000, while game
    // over may fall on either.
    if ((game.end == GameEnd::capped) != (game.pieces == maxPieces) && game.end != GameEnd::gameOver) {
        return "is " + std::string(endName(game.end)) + " at " + pieces +
               ", but a game is capped exactly at the cap of " + count(maxPieces);
    }
    // The division rounds down, as a part-filled row cannot be cleared. With 10 columns, 26 pieces
    // bring 104 squares, enough for 10 rows.
    const std::int64_t mostRows = game.pieces * squaresPerPiece / wellColumns;
    if (game.rowsCleared > mostRows) {
        return "clears " + count(game.rowsCleared) + " rows, more than its " + pieces + " can fill (" +
               count(mostRows) + ")";
    }
    // NaN would pass both comparisons, but JsonCursor::number takes finite values only.
    if (outcome.seconds < 0 || outcome.seconds > mostSeconds) {
        return "took a time that is not from 0 to " + count(static_cast<std::int64_t>(mostSeconds)) + " seconds";
    }
    return "";
}

// The movie line of a run that filmed its first game: its facts, checked by the totals' written form.
bool readMovie(std::string_view line, ShardFile& shard)
{
    JsonCursor in(line);
    if (!in.literal(movieStart)) {
        return false;
    }
    // A movie whose game never finished is written as null, its file unnamed;
    // a name of some kind has the totals written with that line again.
    if (in.literal("null,")) {
        shard.run.movie = "?";
        return in.atEnd();
    }
    std::string file;
    std::int64_t game = 0;
    MovieFacts movie;
    if (!in.field("{", "file", file) || file.empty() || !in.field(", ", "game", game) ||
        !in.field(", ", "pieces", movie.pieces) || !in.field(", ", "frames", movie.frames) ||
        !in.field(", ", "bytes", movie.bytes) || !in.literal(", \"error\": ")) {
        return false;
    }
    // null stands for no error, so an empty string here is refused as a second way to say it.
    if (!in.literal("null")) {
        const std::optional<std::string> error = in.string();
        if (!error || error->empty()) {
            return false;
        }
        movie.error = *error;
    }
    // These are set before the end of the line is checked; a false answer makes readEnd refuse the
    // whole file, so they go no further.
    shard.run.movie = file;
    shard.summary.movie = movie;
    return in.literal("},") && in.atEnd();
}

class ShardReader {
public:
    ShardReader(InputFile& file, ReportNeed need, const GameSink& onGame)
        : file(file), name(file.name()), need(need), onGame(onGame)
    {
        shard.gamesDigest = digestStart;
    }

    std::optional<ShardFile> read(std::string& error)
    {
        error = readStart();
        // This ends on a file without a closing line too, because readLine answers the end of
        // input with an error.
        while (error.empty() && !closed) {
            error = readLine();
        }
        if (error.empty()) {
            error = readEnd();
        }
        // Asked last, so a damaged file is reported as damaged and not as one to resume.
        if (error.empty() && need == ReportNeed::wholeShard) {
            error = unfinished();
        }
        if (!error.empty()) {
            return std::nullopt;
        }
        return std::move(shard);
    }

private:
    std::string readStart()
    {
        const std::optional<std::string_view> line = file.next();
        if (!line) {
            return file.error().empty() ? name + ": is empty" : file.error();
        }
        std::string error;
        std::optional<ReportOpening> opening = readOpening(name, *line, file.lastLineCut(), error);
        if (!opening) {
            return error;
        }
        shard.run = opening->run;
        shard.build = std::move(opening->build);
        return "";
    }

    // A game, or the line that closes the games.
    std::string readLine()
    {
        const std::optional<std::string_view> line = file.next();
        // The number of games read so far is also the index, within the shard, of the game due
        // next.
        const std::int64_t index = games();
        const bool gamesLeft = index < shard.run.gameCount();
        if (!line) {
            return !file.error().empty()
                       ? file.error()
                       : name + ": is cut short " + afterGames() + ": " +
                             (gamesLeft ? nextGame() + " and the totals are missing" : "the totals are missing");
        }
        if (*line == closeLine && !file.lastLineCut()) {
            closed = true;
            if (joined) {
                return name + ": line " + count(file.lineNumber() - 1) + " ends with a comma, but no game follows it";
            }
            // A shard that stopped early is accepted when the caller does not need it whole.
            return gamesLeft && need == ReportNeed::wholeShard
                       ? name + ": " + nextGame() + " was not played: the shard did not finish"
                       : "";
        }
        if (file.lastLineCut()) {
            return cutShort(*line);
        }
        return takeGame(*line);
    }

    std::string cutShort(std::string_view text) const
    {
        if (!text.starts_with("{")) {
            return name + ": the totals " + afterGames() + " are cut short";
        }
        JsonCursor in(text);
        // When the cut comes before the number, the game that was due is named instead.
        const std::optional<std::int64_t> game = in.literal("{") && in.key("game") ? in.integer() : std::nullopt;
        const std::int64_t expected = shard.run.gameNumber(games());
        return name + ": game " + count(game.value_or(expected)) + " is cut short (line " + count(file.lineNumber()) +
               ")";
    }

    // The line must hold a game of the shard after the last one, with its seed in
    // the run: for a whole shard the very next.
    std::string takeGame(std::string_view text)
    {
        const std::string where = "line " + count(file.lineNumber());
        // Whether a line needed its comma is known once another game follows, so the line before
        // is judged here, before joined is overwritten.
        if (games() > 0 && !joined) {
            return name + ": line " + count(file.lineNumber() - 1) + " lacks the comma that joins it to the next game";
        }
        joined = text.ends_with(',');
        std::string why;
        const std::optional<GameOutcome> outcome =
            readGameLine(text.substr(0, text.size() - (joined ? 1 : 0)), shard.run.maxPieces, why);
        if (!outcome) {
            return why.empty() ? name + ": " + where + " is not a game: " + std::string(text.substr(0, 80))
                               : name + ": " + why + " (" + where + ")";
        }
        // A full shard has no next game, and placeOf would ask for its number, so this comes
        // first.
        if (games() >= shard.run.gameCount()) {
            return name + ": shard " + shardName() + " has no more games (" + where + " holds game " +
                   count(outcome->game) + ")";
        }
        if (const std::string misplaced = placeOf(outcome->game); !misplaced.empty()) {
            return name + ": " + misplaced + " (" + where + " holds game " + count(outcome->game) + ")";
        }
        // The seed follows from the run's seed and the game's number, so this catches a line from
        // another run with a fitting number.
        if (outcome->seed != gameSeed(shard.run.seed, outcome->game)) {
            return name + ": game " + count(outcome->game) + " has seed " + count(outcome->seed) +
                   ", not its seed in a run of seed " + count(shard.run.seed);
        }
        // roomFor must be asked before add, which could otherwise overflow the sums.
        if (outcome->result && !shard.summary.roomFor(outcome->result->notices, outcome->advices)) {
            return name + ": game " + count(outcome->game) + " has more notices or advices than a report can add up (" +
                   where + ")";
        }
        // These steps come after the checks, so neither the sums nor onGame see a refused line.
        // The digest takes the text with its comma, as GameLines::next does; stripping it in one
        // of them would make unchanged files look changed.
        lastGame = outcome->game;
        shard.gamesDigest = addToDigest(shard.gamesDigest, text);
        shard.summary.add(*outcome);
        if (!outcome->result && shard.lostGames.size() < lostGamesNamed) {
            shard.lostGames.push_back(*outcome);
        }
        if (onGame) {
            onGame(shard.run, *outcome);
        }
        return "";
    }

    // "" when the game can come next in the shard; else what should have.
    std::string placeOf(std::int64_t game) const
    {
        const std::int64_t expected = shard.run.gameNumber(games());
        if (need == ReportNeed::wholeShard) {
            return game == expected ? "" : nextGame() + " is missing";
        }
        const Shard share = shard.run.shard.value_or(Shard{});
        // Gaps are allowed here, but not repeats or steps back. For shard 1/4 after game 5, first
        // is 6: game 9 or 13 passes, 5 is too low, and 7 fails because (7 - 1) % 4 is 2.
        const std::int64_t first = lastGame ? *lastGame + 1 : share.index;
        if (game < first || game >= shard.run.games || (game - share.index) % share.count != 0) {
            return "game " + count(game) + " is not a game of shard " + shardName() + " after " +
                   (lastGame ? "game " + count(*lastGame) : std::string("its opening"));
        }
        return "";
    }

    // The totals must be those of the games read, and the timing line ends the file.
    std::string readEnd()
    {
        Summary& summary = shard.summary;
        // Set before jsonTotals is called, which writes the totals from this summary.
        summary.gamesNotPlayed = shard.run.gameCount() - games();
        // readLine has already consumed the closing bracket, but jsonTotals writes it, so it is
        // put back here.
        std::string totals = "\n],\n";
        std::optional<std::string_view> line;
        while ((line = file.next()) && !file.lastLineCut() && !isTimingLine(*line)) {
            // Neither this flag nor the movie can be worked out from the game lines, so they are
            // taken from the text before the totals are written for comparison.
            if (line->find("\"interrupted\": true,") != std::string_view::npos) {
                summary.interrupted = true;
            }
            if (line->starts_with(movieStart) && !readMovie(*line, shard)) {
                return name + ": the movie " + afterGames() + " is not as the simulator writes it";
            }
            totals += std::string(*line) + "\n";
        }
        if (!line) {
            return !file.error().empty() ? file.error() : name + ": the timing " + afterGames() + " is missing";
        }
        if (file.lastLineCut()) {
            return name + ": the totals " + afterGames() + " are cut short";
        }
        // Comparing text checks each number, its format and the order of the lines at once. Two
        // forms of the totals are accepted, which differ in the interval asked of jsonTotals.
        if (totals != jsonTotals(shard.run, summary) &&
            totals != jsonTotals(shard.run, summary, Summary::Interval::normal)) {
            return name + ": the totals " + afterGames() + " do not match its games";
        }
        // The timing cannot be recomputed from the games, so it is read into the summary after the
        // comparison.
        if (const std::string why = readTimingLine(*line, shard.build, shard.run.gameCount(), shard.summary);
            !why.empty()) {
            return name + ": " + why;
        }
        if (file.next()) {
            return name + ": line " + count(file.lineNumber()) + " follows the timing, which ends a report";
        }
        // next also gives no line when reading fails, so the file's error is the final answer.
        return file.error();
    }

    // What a merge cannot take: games lost or cut short.
    std::string unfinished() const
    {
        const Summary& summary = shard.summary;
        // takeGame keeps the first lost games, so front() below has one to give its reason. Five
        // lost games with 2, 5 and 9 first read as "games 2, 5, 9 and 2 more".
        if (summary.lostGames > 0) {
            std::string named;
            for (const GameOutcome& game : shard.lostGames) {
                named += (named.empty() ? "" : ", ") + count(game.game);
            }
            if (summary.lostGames > static_cast<std::int64_t>(shard.lostGames.size())) {
                named +=
                    " and " + count(summary.lostGames - static_cast<std::int64_t>(shard.lostGames.size())) + " more";
            }
            const bool one = summary.lostGames == 1;
            return name + ": " + (one ? "game " : "games ") + named + (one ? " was" : " were") + " lost (" +
                   shard.lostGames.front().lostBecause + "); play " + (one ? "it" : "them") + " again with --resume " +
                   file.path();
        }
        if (summary.interruptedGames > 0) {
            return name + ": " + count(summary.interruptedGames) + " of its games were cut short by an interruption; " +
                   "play them again with --resume " + file.path();
        }
        return "";
    }

    std::int64_t games() const
    {
        const Summary& summary = shard.summary;
        // A game line adds to one of these three counts, so their sum is the number of lines
        // taken.
        return summary.games + summary.lostGames + summary.interruptedGames;
    }

    std::string afterGames() const
    {
        return lastGame ? "after game " + count(*lastGame) : "after its opening";
    }

    std::string nextGame() const
    {
        return "game " + count(shard.run.gameNumber(games())) + " of shard " + shardName();
    }

    std::string shardName() const
    {
        return ::shardName(shard.run.shard.value_or(Shard{}));
    }

    InputFile& file;
    const std::string& name;
    ReportNeed need;
    const GameSink& onGame;
    ShardFile shard;
    std::optional<std::int64_t> lastGame;
    bool joined = false;  // the last game line ended with a comma
    bool closed = false;
};

// The first bytes of the compressed files a report is most often kept in: read
// as text they are no report, and the answer says what they are instead.
const struct {
    std::string_view magic;
    const char* what;
} compressed[] = {
    {"\x1f\x8b", "a gzip file: gunzip it first"},
    {"\xfd" "7zXZ", "an xz file: unxz it first"},
    {"\x28\xb5\x2f\xfd", "a zstd file: unzstd it first"},
    {"BZh", "a bzip2 file: bunzip2 it first"},
};

// Why the first line is no opening when it is a file of another form; "" otherwise.
std::string otherForm(std::string_view line)
{
    for (const auto& each : compressed) {
        if (line.starts_with(each.magic)) {
            return std::string("is ") + each.what;
        }
    }
    if (line.ends_with('\r')) {
        return "has CRLF line ends, which the simulator never writes: take the carriage returns out first "
               "(dos2unix, or tr -d '\\r')";
    }
    return "";
}

std::string_view valueAfter(std::string_view line, std::string_view key)
{
    // The 4 covers the two quotes, the colon and the space: for index, 5 + 4 = 9 characters are
    // skipped. An absent key gives an empty view, on which the cursor's readers fail.
    const std::size_t at = line.find("\"" + std::string(key) + "\": ");
    return at == std::string_view::npos ? std::string_view() : line.substr(at + key.size() + 4);
}

}  // namespace

std::optional<ReportOpening> readOpening(const std::string& name, std::string_view line, bool cut, std::string& error)
{
    if (const std::string form = otherForm(line); !form.empty()) {
        error = name + ": " + form;
        return std::nullopt;
    }
    // Sought anywhere in the line before the strict reading, so an opening laid out differently by
    // another version is still answered with its version.
    if (const std::optional<std::string> played = JsonCursor(valueAfter(line, "version")).string();
        played && *played != programVersion) {
        JsonCursor index(valueAfter(line, "index"));
        error = name + ": game " + count(index.integer().value_or(0)) + " was played by version " + *played +
                " of the program, not by this one, " + programVersion;
        return std::nullopt;
    }
    // The answer for a plain return below; the cases that know more replace it, and success clears
    // it.
    error = name + (cut ? ": is cut short in its first line"
                        : ": line 1 is not the opening of a --json report of autoplay_sim");
    JsonCursor in(line);
    std::int64_t seed = 0;
    std::int64_t maxPieces = 0;
    ReportOpening opening;
    Options& run = opening.run;
    std::string version;
    if (!in.field("{", "seed", seed) || !in.field(", ", "max_pieces", maxPieces) ||
        !in.field(", ", "games_asked", run.games) || !in.field(", ", "version", version) ||
        !in.field(", ", "build", opening.build) || cut) {
        return std::nullopt;
    }
    if (in.literal(", \"shard\": ")) {
        Shard share;
        std::int64_t games = 0;
        if (!in.field("{", "index", share.index) || !in.field(", ", "count", share.count) ||
            !in.field(", ", "run_games", games) || !in.literal("}")) {
            return std::nullopt;
        }
        // Written back as text so that parseShard, which reads such text, judges the pair.
        const std::string written = count(share.index) + "/" + count(share.count);
        if (!parseShard(written) || games < 1 || games > mostGames) {
            error = name + ": line 1 holds shard " + written + " of a run of " + count(games) +
                    " games, which no run can have (at most " + count(mostGames) + " games)";
            return std::nullopt;
        }
        run.shard = share;
        // games_asked was read into this first and is replaced by the size of the whole run. The
        // comparison with jsonOpening below still checks it.
        run.games = games;
    }
    // The range is checked before the cast to 32 bits, which would turn 4294967296 into 0.
    if (seed < 0 || seed > largestSeed || maxPieces < 1 || maxPieces > mostPieces ||
        (!run.shard && (run.games < 1 || run.games > mostGames))) {
        error = name + ": line 1 holds a run that no command line can ask for: " + count(run.games) +
                " games of seed " + count(seed) + ", at most " + count(maxPieces) + " pieces a game";
        return std::nullopt;
    }
    run.seed = static_cast<std::uint32_t>(seed);
    run.maxPieces = maxPieces;
    // This refuses what the cursor tolerates, such as 007 for 7 or text after the last field.
    if (jsonOpening(run, opening.build) != line) {
        return std::nullopt;
    }
    error.clear();
    return opening;
}

std::optional<GameOutcome> readGameLine(std::string_view line, std::int64_t maxPieces, std::string& error)
{
    // An empty error with no result means that the line has not the form of a game.
    error.clear();
    JsonCursor in(line);
    GameOutcome outcome;
    std::int64_t seed = 0;
    if (!in.field("{", "game", outcome.game) || !in.field(", ", "seed", seed) || outcome.game < 0 ||
        outcome.game >= mostGames || seed < 0 || seed > largestSeed) {
        return std::nullopt;
    }
    outcome.seed = static_cast<std::uint32_t>(seed);
    // A failed field moves nothing, so the other form is read from the same place.
    if (in.field(", ", "lost", outcome.lostBecause)) {
        if (!in.literal("}") || !in.atEnd()) {
            return std::nullopt;
        }
    } else {
        GameResult result;
        std::string end;
        if (!in.field(", ", "pieces", result.pieces) || !in.field(", ", "rows_cleared", result.rowsCleared) ||
            !in.field(", ", "notices", result.notices) || !in.field(", ", "advices", outcome.advices) ||
            !in.field(", ", "end", end) || !in.field(", ", "seconds", outcome.seconds) || !in.literal("}") ||
            !in.atEnd()) {
            return std::nullopt;
        }
        const std::optional<GameEnd> how = endNamed(end);
        if (!how) {
            return std::nullopt;
        }
        result.end = *how;
        outcome.result = result;
    }
    // jsonGame puts a line feed first when its flag is true, hence the one added here.
    if (jsonGame(outcome, true) != "\n" + std::string(line)) {
        return std::nullopt;
    }
    if (outcome.result) {
        if (const std::string why = impossibility(outcome, maxPieces); !why.empty()) {
            error = "game " + count(outcome.game) + " " + why;
            return std::nullopt;
        }
    }
    return outcome;
}

std::optional<ShardFile> readShardFile(InputFile& file, ReportNeed need, const GameSink& onGame, std::string& error)
{
    ShardReader reader(file, need, onGame);
    return reader.read(error);
}

// Starts from the value ShardReader starts from, or the two digests could not be compared.
GameLines::GameLines(InputFile& file) : file(file), linesDigest(digestStart) {}

std::uint64_t GameLines::digest() const
{
    return linesDigest;
}

std::optional<GameOutcome> GameLines::next(std::string& error)
{
    // The lines passed the first reading, so one that fails now is put down to a change, whatever
    // readOpening or readGameLine says.
    const std::string changed = file.name() + ": changed while it was read";
    if (!started) {
        started = true;
        error = file.rewind();
        const std::optional<std::string_view> line = error.empty() ? file.next() : std::nullopt;
        const std::optional<ReportOpening> opening =
            line ? readOpening(file.name(), *line, file.lastLineCut(), error) : std::nullopt;
        if (!opening) {
            error = file.error().empty() ? changed : file.error();
            return std::nullopt;
        }
        maxPieces = opening->run.maxPieces;
    }
    const std::optional<std::string_view> line = file.next();
    // The closing line gives no outcome and an empty error; an early end or a failed read gives no
    // outcome and an error. The caller tells the two apart by error.
    if (!line || *line == closeLine) {
        error = line ? "" : file.error().empty() ? changed : file.error();
        return std::nullopt;
    }
    linesDigest = addToDigest(linesDigest, *line);
    const std::string_view game = line->ends_with(',') ? line->substr(0, line->size() - 1) : *line;
    std::optional<GameOutcome> outcome = readGameLine(game, maxPieces, error);
    if (!outcome) {
        error = changed;
    }
    return outcome;
}
