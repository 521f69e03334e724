/*
 * Cuts two runs down to their common cap and compares them there. seenTo() rebuilds each run's
 * counts at that cap, and compareSummaries() decides from the counts of censored games which
 * figures to withhold, writing the reason first and computing only where no reason was written.
 * censoringLine() words the same counts for the reader.
 */
#include "tools/autoplay_sim/report/comparison.h"

#include <algorithm>
#include <vector>

#include "tools/autoplay_sim/report/text_format.h"

namespace {

// With caps of 1000 and 500, both runs are seen to 500: the first run's games that reached 500
// become pastCap, while the second's capped games stay capped.
ComparedRun seenTo(const Summary& summary, std::int64_t cap, std::int64_t commonCap)
{
    ComparedRun run;
    run.cap = cap;
    run.survival = summary.survival.upTo(commonCap);
    run.rows = summary.rows;
    for (const auto& [pieces, count] : run.survival.byPieces()) {
        // Interrupted games are left out of the mean, as their full length is not known; cutShort
        // counts them instead.
        run.pieces.add(pieces, count.ended + count.capped);
        run.cutShort += count.interrupted;
    }
    const auto& own = summary.survival.byPieces();
    const auto atCap = run.survival.byPieces().find(commonCap);
    const auto ownAtCap = own.find(commonCap);
    // Taken from the run's own table, since the cut table also counts as capped the games that
    // went on past the common cap.
    run.capped = cap == commonCap && ownAtCap != own.end() ? ownAtCap->second.capped : 0;
    // What the cut table holds as capped at the common cap, less the games whose own cap stopped
    // them there.
    run.pastCap = (atCap != run.survival.byPieces().end() ? atCap->second.capped : 0) - run.capped;
    run.restricted = restrictedMean(run.survival, commonCap);
    return run;
}

// "A's 100 games" or "A's 3 and B's 100 games", of the runs that have any.
std::string whose(std::int64_t ofA, std::int64_t ofB, const char* what)
{
    std::vector<std::string> parts;
    if (ofA > 0) {
        parts.push_back("A's " + std::to_string(ofA));
    }
    if (ofB > 0) {
        parts.push_back("B's " + std::to_string(ofB));
    }
    const bool one = ofA + ofB == 1;
    std::string text = parts.size() == 2 ? parts[0] + " and " + parts[1] : parts.front();
    return text + (one ? " game " : " games ") + what;
}

std::string censoredOf(const char* name, const ComparedRun& run, std::int64_t commonCap)
{
    std::vector<std::string> parts;
    if (run.capped > 0) {
        parts.push_back(format("%s capped at %lld", counted(run.capped, "game").c_str(), ll(commonCap)));
    }
    if (run.pastCap > 0) {
        parts.push_back(format("%lld that went on past %lld, censored there", ll(run.pastCap), ll(commonCap)));
    }
    if (run.cutShort > 0) {
        parts.push_back(format("%lld cut short by its interruption, censored where they stopped", ll(run.cutShort)));
    }
    if (parts.empty()) {
        return "";
    }
    std::string text = std::string(name) + ": ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Three parts read "x, y and z", two read "x and y".
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return text;
}

}  // namespace

Comparison compareSummaries(const Summary& a, std::int64_t capOfA, const Summary& b, std::int64_t capOfB)
{
    Comparison comparison;
    comparison.commonCap = std::min(capOfA, capOfB);
    comparison.a = seenTo(a, capOfA, comparison.commonCap);
    comparison.b = seenTo(b, capOfB, comparison.commonCap);
    const ComparedRun& one = comparison.a;
    const ComparedRun& other = comparison.b;
    // Games cut short withhold both pieces and rows, so they are looked at first. Games past the
    // cap withhold rows alone: their pieces can be held at the cap, but the rows they had cleared
    // by then are not known.
    if (one.cutShort + other.cutShort > 0) {
        comparison.piecesWithheld =
            whose(one.cutShort, other.cutShort, "cut short by an interruption") +
            " below the common cap would count as ended or be left out, and lean their run short; the restricted "
            "mean and the log-rank test allow for them";
        comparison.rowsWithheld = whose(one.cutShort, other.cutShort, "cut short by an interruption") +
                                  ", whose rows at the end are not known, would be left out, and the finished "
                                  "games alone lean short";
    } else if (one.pastCap + other.pastCap > 0) {
        comparison.rowsWithheld =
            whose(one.pastCap, other.pastCap, "that went on past the common cap") + " cleared rows after it";
    }
    // An empty reason is what lets a figure be computed, so the reasons must be settled before
    // this point.
    if (comparison.piecesWithheld.empty()) {
        comparison.pieces = differenceOfMeans(one.pieces, other.pieces);
        comparison.mannWhitney = mannWhitney(one.survival, other.survival);
    }
    if (comparison.rowsWithheld.empty()) {
        comparison.rows = differenceOfMeans(one.rows, other.rows);
    }
    comparison.restricted = restrictedMeanDifference(one.restricted, other.restricted);
    comparison.logRank = logRank(one.survival, other.survival);
    return comparison;
}

std::string censoringLine(const Comparison& comparison)
{
    const std::string a = censoredOf("A", comparison.a, comparison.commonCap);
    const std::string b = censoredOf("B", comparison.b, comparison.commonCap);
    if (a.empty() && b.empty()) {
        return format("none: every game of both runs ended below the common cap of %lld pieces",
                      ll(comparison.commonCap));
    }
    // The closing words cover both runs, and the semicolon appears only when each has something
    // censored.
    return a + (a.empty() || b.empty() ? "" : "; ") + b + ": none of them had ended";
}
