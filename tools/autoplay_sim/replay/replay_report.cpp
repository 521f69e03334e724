/*
 * Formats a finished replay as lines of text or as one JSON object, and finds the seed in a
 * journal. replayText and replayJson read the same ReplayReport and change nothing in it; the
 * small helpers build the parts that are optional or need a choice of words. Both add the part
 * played on only when there is one, but they treat a failed movie differently: the text leaves it
 * out, while the JSON gives its error.
 */
#include "tools/autoplay_sim/replay/replay_report.h"

#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/report/text_format.h"

namespace {

// The names go into the JSON as they are, without jsonString, so they must not hold characters
// that JSON escapes. A kind missing here makes replayEndName answer an empty string.
const struct {
    replay::Outcome::Kind kind;
    const char* name;
} endNames[] = {
    {replay::Outcome::Kind::replayed, "replayed"},
    {replay::Outcome::Kind::cutShort, "cut short"},
    {replay::Outcome::Kind::diverged, "diverged"},
    {replay::Outcome::Kind::takenOver, "taken over"},
};

// The game's time in seconds against the wall time of its replay.
double timesRealTime(const ReplayReport& report)
{
    // The game's time is in milliseconds: 90000 replayed in 0.5 s is 90 s of play, 180 times real
    // time. A replay too short to measure gives 0 instead of a division by zero.
    const double played = static_cast<double>(report.outcome.facts.time) / 1000;
    return report.seconds > 0 ? played / report.seconds : 0;
}

std::string playedOnText(const PlayedOn& on)
{
    // The strings behind these c_str() pointers are temporaries that live until the whole return
    // expression is done, so they last through the call to format. Stored in a pointer beforehand,
    // they would be gone.
    return format("played on         in auto mode from line %d: %s, %s (%s), then %s%s\n", on.line,
                  counted(on.result.pieces, "piece").c_str(), counted(on.result.rowsCleared, "row").c_str(),
                  counted(on.result.notices, "no-placement notice").c_str(), endName(on.result.end),
                  on.journal.empty() ? "" : ("; its journal " + on.journal).c_str());
}

std::string playedOnJson(const PlayedOn& on)
{
    // Begins with a comma because it is spliced in after other fields. A game that was not
    // recorded gets the bare word null as its journal, not an empty string.
    return format(", \"played_on\": {\"line\": %d, \"pieces\": %lld, \"rows_cleared\": %lld, \"notices\": %lld, "
                  "\"end\": \"%s\", \"journal\": ",
                  on.line, ll(on.result.pieces), ll(on.result.rowsCleared), ll(on.result.notices),
                  endName(on.result.end)) +
           (on.journal.empty() ? "null" : jsonString(on.journal)) + "}";
}

std::string checkpointsText(const replay::Facts& facts)
{
    // With no checkpoint met there is no last line to name.
    if (facts.checkpoints == 0) {
        return "checkpoints       none met\n";
    }
    return format("checkpoints       %d met, the last at line %d\n", facts.checkpoints, facts.lastCheckpointLine);
}

}  // namespace

std::optional<std::int64_t> journalSeed(const replay::Journal& journal)
{
    // The first seed event decides, and later ones are not looked at. An event of this kind
    // carries the seed in its seconds field.
    for (const replay::Event& event : journal.events) {
        if (event.kind == replay::Event::Kind::seed) {
            return event.seconds;
        }
    }
    // An empty answer is kept apart from a seed of 0: it becomes "none read" in the text and null
    // in the JSON.
    return std::nullopt;
}

const char* replayEndName(replay::Outcome::Kind kind)
{
    for (const auto& each : endNames) {
        if (each.kind == kind) {
            return each.name;
        }
    }
    return "";
}

std::string replayText(const ReplayReport& report)
{
    const replay::Facts& facts = report.outcome.facts;
    // Each label is padded to 18 columns so that the values line up; a new line needs the same
    // width.
    std::string text = "journal           " + report.journal + ", recorded on " + report.header.host + " by build " +
                       report.header.build + " (commit " + report.header.commit + ")\n";
    text += "seed              " + (report.seed ? std::to_string(*report.seed) : std::string("none read")) + "\n";
    text += "end               " + report.outcome.message + "\n";
    text += format("pieces            %lld (%s, %s)\n", ll(facts.pieces), counted(report.gameOvers, "game over").c_str(),
                   counted(report.notices, "no-placement notice").c_str());
    text += format("rows cleared      %d\n", facts.rows);
    text += checkpointsText(facts);
    if (report.playedOn) {
        text += playedOnText(*report.playedOn);
    }
    // Needs both a path and a movie without error, so the text never gives figures for a file that
    // failed.
    if (!report.moviePath.empty() && report.movie.error.empty()) {
        text += "movie             " + counted(report.movie.pieces, "piece") + " in " +
                counted(report.movie.frames, "frame") + ", " + counted(report.movie.bytes, "byte") + ": " +
                report.moviePath + "\n";
    }
    return text + format("time              %.3f s of play replayed in %.3f s, %.0f times real time\n",
                         static_cast<double>(facts.time) / 1000, report.seconds, timesRealTime(report));
}

std::string replayJson(const ReplayReport& report)
{
    const replay::Facts& facts = report.outcome.facts;
    // The object is opened here and closed by the last format call. Each part in between brings
    // its own leading comma, so an optional part can be left out and the result is still valid
    // JSON.
    std::string json = "{\"journal\": " + jsonString(report.journal) + ", \"host\": " + jsonString(report.header.host) +
                       ", \"build\": " + jsonString(report.header.build) +
                       ", \"seed\": " + (report.seed ? std::to_string(*report.seed) : std::string("null"));
    json += format(", \"end\": \"%s\", \"message\": ", replayEndName(report.outcome.kind)) +
            jsonString(report.outcome.message);
    json += format(", \"pieces\": %lld, \"rows_cleared\": %d, \"game_overs\": %lld, \"notices\": %lld, "
                   "\"checkpoints\": %d, \"last_checkpoint_line\": %d, \"last_line\": %d, \"milliseconds\": %lld",
                   ll(facts.pieces), facts.rows, ll(report.gameOvers), ll(report.notices), facts.checkpoints,
                   facts.lastCheckpointLine, facts.lastLine, ll(facts.time));
    // Without a take-over the played_on key is absent, not null, and the same goes for movie below
    // when no path was given.
    if (report.playedOn) {
        json += playedOnJson(*report.playedOn);
    }
    // A movie that failed is still listed, with the figures it reached and the reason in error;
    // that field is null when the movie was written.
    if (!report.moviePath.empty()) {
        json += ", \"movie\": {\"file\": " + jsonString(report.moviePath) +
                format(", \"pieces\": %lld, \"frames\": %lld, \"bytes\": %lld, \"error\": ", ll(report.movie.pieces),
                       ll(report.movie.frames), ll(report.movie.bytes)) +
                (report.movie.error.empty() ? "null" : jsonString(report.movie.error)) + "}";
    }
    return json + format(", \"seconds\": %.6f, \"times_real_time\": %.1f}\n", report.seconds, timesRealTime(report));
}
