/*
 * Counts games by the pieces they reached and turns the counts into a survival curve. Each add
 * raises the running total along with its bucket, because kaplanMeier starts from that total as
 * the number at risk. The map's ascending order gives the steps theirs, which survivalAfter needs
 * for its binary search and medianPieces to find the first crossing.
 */
#include "tools/autoplay_sim/report/survival.h"

#include <algorithm>
#include <cmath>

namespace {

// A product of shares such as 2/3 x 3/4 lands a rounding away from one half.
constexpr double halfWithRounding = 0.5 + 1e-12;

// Empty if the chosen edge stays above one half at every step, or if there are no steps.
std::optional<std::int64_t> firstAtHalf(const std::vector<SurvivalStep>& steps, double SurvivalStep::*edge)
{
    const auto found = std::find_if(steps.begin(), steps.end(),
                                    [edge](const SurvivalStep& step) { return step.*edge <= halfWithRounding; });
    return found == steps.end() ? std::nullopt : std::optional(found->pieces);
}

}  // namespace

void PiecesTable::addEnded(std::int64_t pieces)
{
    ++counts[pieces].ended;
    ++total;
}

void PiecesTable::addCapped(std::int64_t pieces)
{
    ++counts[pieces].capped;
    ++total;
}

void PiecesTable::addInterrupted(std::int64_t pieces)
{
    ++counts[pieces].interrupted;
    ++total;
}

void PiecesTable::add(const PiecesTable& other)
{
    for (const auto& [pieces, count] : other.counts) {
        Count& mine = counts[pieces];
        mine.ended += count.ended;
        mine.capped += count.capped;
        mine.interrupted += count.interrupted;
    }
    total += other.total;
}

PiecesTable PiecesTable::upTo(std::int64_t cap) const
{
    PiecesTable seen;
    for (const auto& [pieces, count] : counts) {
        if (pieces < cap) {
            seen.counts[pieces] = count;
        } else {
            // With cap 100, a game that ended at 100 stays ended, but one that ended at 120
            // becomes capped at 100. Interrupted games at or past the cap also count as capped. No
            // game is dropped, so the total carries over.
            Count& atCap = seen.counts[cap];
            atCap.ended += pieces == cap ? count.ended : 0;
            atCap.capped += count.censored() + (pieces == cap ? 0 : count.ended);
        }
    }
    seen.total = total;
    return seen;
}

const std::map<std::int64_t, PiecesTable::Count>& PiecesTable::byPieces() const
{
    return counts;
}

std::int64_t PiecesTable::games() const
{
    return total;
}

// A game censored at n pieces is still at risk at n: it lasted at least that long.
std::vector<SurvivalStep> kaplanMeier(const PiecesTable& table)
{
    std::vector<SurvivalStep> steps;
    std::int64_t atRisk = table.games();
    double survival = 1;
    double greenwood = 0;  // the sum of d / (n (n - d)) so far
    for (const auto& [pieces, count] : table.byPieces()) {
        if (count.ended > 0) {
            const double n = static_cast<double>(atRisk);
            const double d = static_cast<double>(count.ended);
            survival *= 1 - d / n;
            SurvivalStep step{pieces, atRisk, count.ended, survival, 0, 0};
            // When all games still at risk end here, n - d is zero and the variance term would
            // divide by it; the step keeps survival and both edges at 0.
            if (count.ended < atRisk) {
                greenwood += d / (n * (n - d));
                const double halfWidth = z95 * survival * std::sqrt(greenwood);
                step.low = std::max(0.0, survival - halfWidth);
                step.high = std::min(1.0, survival + halfWidth);
            }
            steps.push_back(step);
        }
        // Censored games leave without a step. With ends at 10 and 30, an interruption at 20 and a
        // cap at 40, survival is 3/4, then 3/4 x 1/2 = 0.375.
        atRisk -= count.ended + count.censored();
    }
    return steps;
}

SurvivalStep survivalAfter(const std::vector<SurvivalStep>& steps, std::int64_t pieces)
{
    const auto after =
        std::upper_bound(steps.begin(), steps.end(), pieces,
                         [](std::int64_t value, const SurvivalStep& step) { return value < step.pieces; });
    // Before the first end no game has been lost, so the estimate is 1 with no band width.
    if (after == steps.begin()) {
        return SurvivalStep{pieces, 0, 0, 1, 1, 1};
    }
    SurvivalStep step = *(after - 1);
    // Only pieces changes; atRisk and ended remain those of the earlier step.
    step.pieces = pieces;
    return step;
}

// The band's lower edge falls to one half first, so it gives the interval's low end.
MedianPieces medianPieces(const std::vector<SurvivalStep>& steps)
{
    return {firstAtHalf(steps, &SurvivalStep::survival), firstAtHalf(steps, &SurvivalStep::low),
            firstAtHalf(steps, &SurvivalStep::high)};
}
