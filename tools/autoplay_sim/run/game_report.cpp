/*
 * Turns a report into one run of bytes and back. Values are copied as they lie in memory, with no
 * tags or version, so both ends need the same type sizes and byte order. Strings and step lists
 * carry a 64-bit count before their contents. A field is known only by its position, so
 * encodeReport and decodeReport must name the same fields in the same order. Decoding eats the
 * bytes from the front and gives nothing at all when they run out early or some are left over.
 */
#include "tools/autoplay_sim/run/game_report.h"

#include <cstring>
#include <type_traits>

namespace {

class Writer {
public:
    template <typename Value>
    void put(Value value)
    {
        static_assert(std::is_trivially_copyable_v<Value>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Overload resolution prefers this to the template for strings, which are not trivially
    // copyable. "abc" takes 11 bytes: 8 for the length 3, then the letters without a terminator.
    void put(const std::string& text)
    {
        put(static_cast<std::uint64_t>(text.size()));
        bytes += text;
    }
    void put(const std::vector<LatencyHistogram::Step>& steps)
    {
        put(static_cast<std::uint64_t>(steps.size()));
        for (const LatencyHistogram::Step& step : steps) {
            // Written member by member, so that no padding inside a Step gets into the bytes.
            put(step.step);
            put(step.count);
        }
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}
    template <typename Value>
    bool get(Value& value)
    {
        static_assert(std::is_trivially_copyable_v<Value>);
        if (rest.size() < sizeof value) {
            return false;
        }
        // Copied rather than read through a cast pointer: after a string of odd length the value
        // may start at an unaligned address.
        std::memcpy(&value, rest.data(), sizeof value);
        rest.remove_prefix(sizeof value);
        return true;
    }
    bool get(std::string& text)
    {
        std::uint64_t size = 0;
        if (!get(size) || rest.size() < size) {
            return false;
        }
        text.assign(rest.substr(0, size));
        rest.remove_prefix(size);
        return true;
    }
    // Appends, so the caller passes an empty vector. Nothing is reserved from count: one too large
    // fails at the first step the bytes lack.
    bool get(std::vector<LatencyHistogram::Step>& steps)
    {
        std::uint64_t count = 0;
        if (!get(count)) {
            return false;
        }
        for (std::uint64_t i = 0; i < count; ++i) {
            LatencyHistogram::Step step{};
            if (!get(step.step) || !get(step.count)) {
                return false;
            }
            steps.push_back(step);
        }
        return true;
    }
    bool atEnd() const
    {
        return rest.empty();
    }

private:
    std::string_view rest;
};

}  // namespace

std::string encodeReport(const GameReport& report)
{
    Writer out;
    out.put(report.game);
    out.put(report.result.pieces);
    out.put(report.result.rowsCleared);
    out.put(report.result.notices);
    out.put(report.result.end);
    out.put(report.seconds);
    out.put(report.adviseSteps);
    out.put(report.adviseCpuSteps);
    // The flag tells the decoder whether the movie's four fields follow; without a movie the
    // journal error comes next.
    out.put(report.movie.has_value());
    if (report.movie) {
        out.put(report.movie->pieces);
        out.put(report.movie->frames);
        out.put(report.movie->bytes);
        out.put(report.movie->error);
    }
    out.put(report.journalError);
    return out.bytes;
}

std::optional<GameReport> decodeReport(std::string_view bytes)
{
    Reader in(bytes);
    GameReport report;
    bool hasMovie = false;
    // The order of this chain is the format: || runs left to right and stops at the first value
    // that is cut short.
    if (!in.get(report.game) || !in.get(report.result.pieces) || !in.get(report.result.rowsCleared) ||
        !in.get(report.result.notices) || !in.get(report.result.end) || !in.get(report.seconds) ||
        !in.get(report.adviseSteps) || !in.get(report.adviseCpuSteps) || !in.get(hasMovie)) {
        return std::nullopt;
    }
    if (hasMovie) {
        MovieFacts movie;
        if (!in.get(movie.pieces) || !in.get(movie.frames) || !in.get(movie.bytes) || !in.get(movie.error)) {
            return std::nullopt;
        }
        report.movie = movie;
    }
    if (!in.get(report.journalError) || !in.atEnd()) {
        return std::nullopt;
    }
    return report;
}
