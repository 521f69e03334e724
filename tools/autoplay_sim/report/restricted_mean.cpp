/*
 * Works out the area under a Kaplan-Meier curve up to a limit, with its variance, and sets two
 * such areas against each other by a normal test.
 */
#include "tools/autoplay_sim/report/restricted_mean.h"

#include <cmath>
#include <vector>

RestrictedMean restrictedMean(const PiecesTable& table, std::int64_t to)
{
    const std::vector<SurvivalStep> steps = kaplanMeier(table);
    // The rectangle under the curve from each end, or from 0, to the next end or to the limit.
    std::vector<double> rectangles;
    std::int64_t from = 0;
    double survival = 1;
    for (const SurvivalStep& step : steps) {
        if (step.pieces > to) {
            break;
        }
        rectangles.push_back(survival * static_cast<double>(step.pieces - from));
        from = step.pieces;
        survival = step.survival;
    }
    rectangles.push_back(survival * static_cast<double>(to - from));
    RestrictedMean result;
    double after = 0;  // the area from the end in hand to the limit
    // Goes backwards, so that after already holds the area beyond each end. Two games ending at 2
    // and 4, with a limit of 10, give rectangles 2, 1 and 0: mean 3, variance 1 * 1 / (2 * 1) =
    // 0.5.
    for (std::size_t i = rectangles.size(); i-- > 1;) {
        after += rectangles[i];
        const SurvivalStep& step = steps[i - 1];
        const double n = static_cast<double>(step.atRisk);
        const double d = static_cast<double>(step.ended);
        // Where all at risk ended, n - d is 0, and so is the area after it: the term is left out.
        if (step.ended < step.atRisk) {
            result.variance += after * after * d / (n * (n - d));
        }
    }
    for (const double rectangle : rectangles) {
        result.mean += rectangle;
    }
    return result;
}

std::optional<RestrictedMeanDifference> restrictedMeanDifference(const RestrictedMean& a, const RestrictedMean& b)
{
    const double standardError = std::sqrt(a.variance + b.variance);
    // Written as a negation so that a NaN is turned away too.
    if (!(standardError > 0)) {
        return std::nullopt;
    }
    const double difference = b.mean - a.mean;
    const double z = difference / standardError;
    return RestrictedMeanDifference{difference, difference - z95 * standardError, difference + z95 * standardError, z,
                                    std::erfc(std::fabs(z) / std::sqrt(2.0))};
}
