/*
 * Reads an earlier run's output twice. The constructor's pass checks that the file belongs to this
 * run and keeps only indexes: those to replay, and where the unplayed rest begins. From these
 * gamesToPlay and toPlay number the remaining work as tasks from 0. The second pass, in
 * nextFinished, hands out the finished games one at a time, so they are never all held in memory.
 * The other methods count on a constructor that left error empty, and options must outlive the
 * object.
 */
#include "tools/autoplay_sim/run/resumed_run.h"

#include "tools/autoplay_sim/run/game_seeds.h"
#include "tools/autoplay_sim/shards/shard_file.h"

namespace {

constexpr std::string_view closeLine = "],";

// A lost game has no result, so it counts as unfinished just as an interrupted one does.
bool finishedGame(const GameOutcome& game)
{
    return game.result && game.result->end != GameEnd::interrupted;
}

std::string describe(const Options& run)
{
    std::string text = "seed " + std::to_string(run.seed) + ", " + std::to_string(run.games) + " games, at most " +
                       std::to_string(run.maxPieces) + " pieces a game";
    return run.shard ? text + ", shard " + shardName(*run.shard) : text;
}

}  // namespace

ResumedRun::ResumedRun(const Options& options, std::string& error) : options(options)
{
    file.emplace(options.resume, InputFile::Reading::again, error);
    if (error.empty()) {
        error = readGames();
    }
}

std::string ResumedRun::readGames()
{
    const std::string& name = file->name();
    const std::optional<std::string_view> opening = file->next();
    if (!opening) {
        return file->error().empty() ? name + ": is empty" : file->error();
    }
    std::string error;
    const std::optional<ReportOpening> read = readOpening(name, *opening, file->lastLineCut(), error);
    if (!read) {
        return error;
    }
    // Tested before the whole opening is compared, so that a different build is named as the
    // reason rather than reported as another run.
    if (read->build != programBuild) {
        return name + ": was played by build " + read->build + ", not by this one, " + programBuild +
               ": a run is resumed by the build that began it";
    }
    if (*opening != jsonOpening(options)) {
        return name + ": is the output of another run (" + describe(read->run) + ") than this one (" +
               describe(options) + ")";
    }
    std::optional<std::string_view> line;
    // Ends at the line that closes the games or, for a killed run, at the end of the file.
    while ((line = file->next()) && *line != closeLine) {
        const std::string where = name + ": line " + std::to_string(file->lineNumber());
        const std::string_view text = line->ends_with(',') ? line->substr(0, line->size() - 1) : *line;
        const std::optional<GameOutcome> game = readGameLine(text, options.maxPieces, error);
        // The comma that follows a game's line comes with the next game: the
        // last line of a killed run lacks it, and its line feed, even when whole.
        if (!game && file->lastLineCut()) {
            break;
        }
        if (!game) {
            return where + (error.empty() ? " is not a game: " + std::string(text.substr(0, 80)) : ": " + error);
        }
        // A shard's games lie count apart. With first game 1 and count 4, game 9 gives (9 - 1) / 4
        // = 2, but so does game 10, as the division drops the remainder; the comparison with
        // gameNumber(index) below lets only one of them pass.
        const std::int64_t index = (game->game - options.firstGame()) / (options.shard ? options.shard->count : 1);
        // An index below readThrough is a game repeated or out of order.
        if (index < readThrough || index >= options.gameCount() || options.gameNumber(index) != game->game ||
            game->seed != gameSeed(options.seed, game->game)) {
            return where + " holds game " + std::to_string(game->game) +
                   ", which is not the run's next game or has not its seed";
        }
        // Indexes passed over were never played. With readThrough 3 and index 5, games 3 and 4 are
        // queued and readThrough becomes 6, which keeps replays ascending and below readThrough.
        for (std::int64_t skipped = readThrough; skipped < index; ++skipped) {
            replays.push_back(skipped);
        }
        if (!finishedGame(*game)) {
            replays.push_back(index);
        }
        readThrough = index + 1;
        ++gameLines;
    }
    return file->error();
}

std::int64_t ResumedRun::gamesToPlay() const
{
    return static_cast<std::int64_t>(replays.size()) + options.gameCount() - readThrough;
}

// Replays come first, then the untouched rest. With replays 1 and 4, readThrough 6 and 10 games
// there are 2 + 10 - 6 = 6 tasks: tasks 0 and 1 give 1 and 4, task 2 gives 6 + 2 - 2 = 6, and task
// 5 gives 9. The task must be below gamesToPlay().
std::int64_t ResumedRun::toPlay(std::int64_t task) const
{
    const auto replayed = static_cast<std::int64_t>(replays.size());
    return task < replayed ? replays[static_cast<std::size_t>(task)] : readThrough + task - replayed;
}

std::optional<GameOutcome> ResumedRun::nextFinished(std::string& error)
{
    const std::string changed = file->name() + ": changed while the run was resumed from it";
    // The first call goes back to the start and skips the opening line, so that the next line read
    // is a game.
    if (!rereading) {
        rereading = true;
        error = file->rewind();
        if (!error.empty() || !file->next()) {
            error = error.empty() ? changed : error;
            return std::nullopt;
        }
    }
    // Bounded by the first pass's count, so the closing line or a last line cut short is not taken
    // for a game. Unfinished games are passed over, as they are in replays.
    while (gameLinesReread < gameLines) {
        ++gameLinesReread;
        const std::optional<std::string_view> line = file->next();
        const std::string_view text =
            line && line->ends_with(',') ? line->substr(0, line->size() - 1) : line.value_or("");
        std::optional<GameOutcome> game = readGameLine(text, options.maxPieces, error);
        if (!game) {
            error = changed;
            return std::nullopt;
        }
        if (finishedGame(*game)) {
            return game;
        }
    }
    error.clear();
    return std::nullopt;
}
