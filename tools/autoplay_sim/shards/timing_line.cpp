/*
 * Parses the timing line in one forward pass and refuses it, with a one-line reason, at the first
 * thing that does not fit. A JsonCursor moves along the text while a Fields object for each JSON
 * object checks the keys; the value readers ask Fields for their key, then take the value from the
 * same cursor. Nested objects share one error string, in which the first reason stays. Figures
 * that follow from others are skipped on the way and checked at the end, by writing the summary
 * out again and comparing the text. The summary's games must therefore be in place before the
 * timing is read.
 */
#include "tools/autoplay_sim/shards/timing_line.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "tools/autoplay_sim/shards/json_cursor.h"

namespace {

constexpr std::string_view timingStart = "\"timing\": ";
// A file, host or build name in the timing.
constexpr std::size_t longestName = 4096;
// These lists only serve to tell an unknown field from a missing one; the order of the fields is
// set by the calls to next.
constexpr std::array timingFields{"workers",       "seconds", "pieces_per_second", "host", "advise_us",
                                  "advise_cpu_us", "shards"};
constexpr std::array latencyFields{"median", "p99", "max", "histogram_100ns"};
constexpr std::array shardFields{"file", "shard", "games", "workers", "seconds", "host", "build"};

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

// Each of the fields of one JSON object in turn, in the order the simulator writes them.
class Fields {
public:
    template <std::size_t size>
    Fields(JsonCursor& in, const std::array<const char*, size>& known, const char* where, std::string& error)
        : in(in), known(known.begin(), known.end()), where(where), error(error)
    {
    }

    // The next field is this one.
    bool next(std::string_view name)
    {
        // After an error each further call ends here and returns false, so reads can be chained
        // without a check between them.
        if (!error.empty() || (!first && !in.literal(", "))) {
            return fail("is not as the simulator writes it");
        }
        first = false;
        // Looks at the key without taking it, so that in.key below can still match it.
        const std::string here = in.keyHere();
        if (!here.empty() && !seen.insert(here).second) {
            return fail("has the key '" + here + "' twice");
        }
        if (in.key(name)) {
            return true;
        }
        if (here.empty()) {
            return fail("is not as the simulator writes it");
        }
        // Asked for "seconds", a key "host" gives "lacks its field 'seconds'", while a key "speed"
        // gives "has an unknown field 'speed'".
        if (std::find(known.begin(), known.end(), here) == known.end()) {
            return fail("has an unknown field '" + here + "'");
        }
        return fail("lacks its field '" + std::string(name) + "'");
    }

    // After the last field: the object's end, or a field that should not be there.
    bool end()
    {
        if (!error.empty()) {
            return false;
        }
        if (in.literal("}")) {
            return true;
        }
        // The copy looks ahead only to word the error; the real cursor stays where it is.
        JsonCursor probe = in;
        const std::string here = probe.literal(", ") ? probe.keyHere() : "";
        if (here.empty()) {
            return fail("is not as the simulator writes it");
        }
        return fail(seen.contains(here) ? "has the key '" + here + "' twice" : "has an unknown field '" + here + "'");
    }

    // A field's value out of range.
    bool bad(std::string_view name, const std::string& needs)
    {
        return fail("has " + std::string(name) + " that " + needs);
    }

    bool fail(const std::string& why)
    {
        // The first reason is the most exact one. Callers further out add a general one as the
        // failure passes through them, and it must not replace the first.
        if (error.empty()) {
            error = std::string(where) + " " + why;
        }
        return false;
    }

private:
    JsonCursor& in;
    std::vector<std::string> known;
    const char* where;
    std::string& error;
    bool first = true;
    std::set<std::string> seen;  // the keys read so far
};

// Both bounds are allowed values. When the key itself is wrong, next has already set the reason,
// and the call to bad changes nothing.
std::optional<std::int64_t> wholeNumber(Fields& fields, JsonCursor& in, std::string_view name, std::int64_t lowest,
                                        std::int64_t highest)
{
    const std::optional<std::int64_t> value = fields.next(name) ? in.integer() : std::nullopt;
    if (!value || *value < lowest || *value > highest) {
        fields.bad(name, "is not a whole number from " + count(lowest) + " to " + count(highest));
        return std::nullopt;
    }
    return value;
}

std::optional<double> seconds(Fields& fields, JsonCursor& in, std::string_view name)
{
    const std::optional<double> value = fields.next(name) ? in.number() : std::nullopt;
    if (!value || *value < 0 || *value > mostSeconds) {
        fields.bad(name, "is not a number from 0 to " + count(static_cast<std::int64_t>(mostSeconds)));
        return std::nullopt;
    }
    return value;
}

// A string of 4096 characters passes and one of 4097 does not; an empty string passes too.
std::optional<std::string> name(Fields& fields, JsonCursor& in, std::string_view field)
{
    std::optional<std::string> value = fields.next(field) ? in.string() : std::nullopt;
    if (!value || value->size() > longestName) {
        fields.bad(field,
                   "is not a string of at most " + count(static_cast<std::int64_t>(longestName)) + " characters");
        return std::nullopt;
    }
    return value;
}

// {"median": ..., "histogram_100ns": [[step, count], ...]}, whose samples are
// at most the run's advices; the figures before the histogram are worked out
// from it, and the timing's written form checks them.
bool readLatency(JsonCursor& in, const char* where, std::int64_t advices, LatencyHistogram& histogram,
                 std::string& error)
{
    Fields fields(in, latencyFields, where, error);
    // The three figures need only be numbers here, and their values are dropped: the comparison at
    // the end of readTimingLine checks them.
    if (!in.literal("{") || !fields.next("median") || !in.number() || !fields.next("p99") || !in.number() ||
        !fields.next("max") || !in.number() || !fields.next("histogram_100ns") || !in.literal("[")) {
        return fields.fail("is not as the simulator writes it");
    }
    std::vector<LatencyHistogram::Step> steps;
    std::int64_t samples = 0;
    while (!in.literal("]")) {
        if (!steps.empty() && !in.literal(", ")) {
            return fields.fail("is not as the simulator writes it");
        }
        const std::optional<std::int64_t> step = in.literal("[") ? in.integer() : std::nullopt;
        const std::optional<std::int64_t> number = step && in.literal(", ") ? in.integer() : std::nullopt;
        // A number is there only if a step was read, so *step may be used once !number is ruled
        // out. The count is compared with what is left rather than added first, so the sum cannot
        // overflow: with 10 advices and 6 samples so far, a count of 4 passes and 5 is refused.
        if (!number || !in.literal("]") || *step < 0 || *step > std::numeric_limits<std::uint32_t>::max() ||
            *number < 1 || *number > advices - samples) {
            return fields.fail("holds a step that is not [step, count] with at most the run's " + count(advices) +
                               " advices in all");
        }
        samples += *number;
        steps.push_back({static_cast<std::uint32_t>(*step), *number});
    }
    // The samples go in before the object's end is checked, so a line refused later leaves them in
    // the summary; after an error the summary's timing means nothing.
    histogram.addSteps(steps);
    return fields.end();
}

bool readShardRecord(JsonCursor& in, ShardRecord& record, std::string& error)
{
    Fields fields(in, shardFields, "a shard of the timing", error);
    std::optional<std::string> file;
    std::optional<std::string> share;
    std::optional<std::int64_t> games;
    std::optional<std::int64_t> workers;
    std::optional<double> time;
    std::optional<std::string> host;
    std::optional<std::string> build;
    // Each assignment gives back the optional, and ! asks only whether it is empty, so 0 games or
    // 0 seconds pass. The first failure ends the chain, which keeps the reads in the written
    // order.
    if (!in.literal("{") || !(file = name(fields, in, "file")) || !(share = name(fields, in, "shard")) ||
        !(games = wholeNumber(fields, in, "games", 0, mostGames)) ||
        !(workers = wholeNumber(fields, in, "workers", 0, mostJobs)) || !(time = seconds(fields, in, "seconds")) ||
        !(host = name(fields, in, "host")) || !(build = name(fields, in, "build")) || !fields.end()) {
        return fields.fail("is not as the simulator writes it");
    }
    const std::optional<Shard> shard = parseShard(*share);
    if (!shard) {
        return fields.bad("shard", "is not K/N");
    }
    // Filled only once the whole object has been accepted; a refused shard leaves the record as it
    // was.
    record = {*file, *shard, *games, *workers, *time, *host, *build};
    return true;
}

// A merged run's timing sums up its shards'.
std::string shardsDisagreement(const Summary& summary, const std::string& build, std::int64_t runGames)
{
    std::int64_t games = 0;
    std::int64_t workers = 0;
    double longest = 0;
    for (const ShardRecord& record : summary.shards) {
        if (record.build != build) {
            return "lists a shard played by build " + record.build + ", not by " + build + ", the build of its games";
        }
        games += record.games;
        workers += record.workers;
        // Workers add up but seconds do not: shards of 4 workers for 50 s and 8 workers for 70 s
        // make a run of 12 workers and 70 s. The longest time is copied from a record, not
        // calculated, so the exact comparison below holds.
        longest = std::max(longest, record.seconds);
    }
    if (games != runGames || workers != summary.workers || longest != summary.seconds) {
        return "lists shards whose games, workers and seconds are not its own";
    }
    return "";
}

}  // namespace

bool isTimingLine(std::string_view line)
{
    return line.starts_with(timingStart);
}

std::string readTimingLine(std::string_view line, const std::string& build, std::int64_t games, Summary& summary)
{
    std::string error;
    JsonCursor in(line);
    Fields fields(in, timingFields, "the timing", error);
    std::optional<std::int64_t> workers;
    std::optional<double> time;
    std::optional<std::string> host;
    // Workers may go up to mostGames here because a merged run adds up those of its shards; a run
    // without shards is held to mostJobs further down.
    if (!in.literal(timingStart) || !in.literal("{") || !(workers = wholeNumber(fields, in, "workers", 0, mostGames)) ||
        !(time = seconds(fields, in, "seconds")) || !fields.next("pieces_per_second") || !in.number() ||
        !(host = name(fields, in, "host")) || !fields.next("advise_us") ||
        !readLatency(in, "the timing's advise_us", summary.advices, summary.adviseLatency, error) ||
        !fields.next("advise_cpu_us") ||
        !readLatency(in, "the timing's advise_cpu_us", summary.advices, summary.adviseCpuLatency, error)) {
        fields.fail("is not as the simulator writes it");
        return error;
    }
    summary.workers = *workers;
    summary.seconds = *time;
    summary.host = *host;
    // The probe reads past the comma on a copy, since fields.next has to take that comma itself.
    // Another key here is left for fields.end to refuse by name.
    JsonCursor probe = in;
    if (probe.literal(", ") && probe.keyHere() == "shards" && fields.next("shards") && in.literal("[")) {
        while (!in.literal("]")) {
            ShardRecord record;
            // A refused record has left its own reason in error; the general one below is for a
            // missing comma between two shards.
            if ((!summary.shards.empty() && !in.literal(", ")) || !readShardRecord(in, record, error)) {
                fields.fail("is not as the simulator writes it");
                return error;
            }
            summary.shards.push_back(record);
        }
        if (const std::string why = shardsDisagreement(summary, build, games); !why.empty()) {
            return "the timing " + why;
        }
    } else if (summary.workers > mostJobs) {
        fields.bad("workers", "is not a whole number from 0 to " + count(mostJobs));
        return error;
    }
    // fields.end takes the brace that closes the timing, the next one closes the whole report, and
    // nothing may follow it.
    if (!fields.end() || !in.literal("}") || !in.atEnd()) {
        fields.fail("is not as the simulator writes it");
        return error;
    }
    if (summary.adviseLatency.count() != summary.adviseCpuLatency.count()) {
        return "the timing's two latency histograms hold different numbers of advices";
    }
    // Catches what was read but not kept, such as a changed median or pieces_per_second, and
    // numbers written in another form. The line comes without its newline, so one is added to
    // match jsonTiming's text.
    if (jsonTiming(summary) != std::string(line) + "\n") {
        return "the timing is not as the simulator writes it";
    }
    return "";
}
