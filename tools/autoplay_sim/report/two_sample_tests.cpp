#include "tools/autoplay_sim/report/two_sample_tests.h"

#include <cmath>
#include <vector>

#include "tools/autoplay_sim/report/student_t.h"

namespace {

// A number of pieces, and how many games of each run reached it.
struct Tie {
    double ended[2] = {0, 0};
    double finished[2] = {0, 0};  // ended or capped: what the Mann-Whitney test ranks
    double reached[2] = {0, 0};   // every game that stopped there, censored ones too
};

// The two tables side by side, by pieces in order.
std::vector<Tie> sideBySide(const PiecesTable& a, const PiecesTable& b)
{
    std::vector<Tie> ties;
    auto one = a.byPieces().begin();
    auto other = b.byPieces().begin();
    const auto fill = [](Tie& tie, int run, const PiecesTable::Count& count) {
        tie.ended[run] = static_cast<double>(count.ended);
        tie.finished[run] = static_cast<double>(count.ended + count.capped);
        tie.reached[run] = static_cast<double>(count.ended + count.censored());
    };
    while (one != a.byPieces().end() || other != b.byPieces().end()) {
        const bool fromOne = other == b.byPieces().end() || (one != a.byPieces().end() && one->first <= other->first);
        const bool fromOther = one == a.byPieces().end() || (other != b.byPieces().end() && other->first <= one->first);
        Tie tie;
        if (fromOne) {
            fill(tie, 0, (one++)->second);
        }
        if (fromOther) {
            fill(tie, 1, (other++)->second);
        }
        ties.push_back(tie);
    }
    return ties;
}

double twoSidedP(double z)
{
    return std::erfc(std::fabs(z) / std::sqrt(2.0));
}

}  // namespace

std::optional<DifferenceOfMeans> differenceOfMeans(const ExactMoments& a, const ExactMoments& b)
{
    const std::optional<double> varianceA = a.variance();
    const std::optional<double> varianceB = b.variance();
    if (!varianceA || !varianceB) {
        return std::nullopt;
    }
    const double na = static_cast<double>(a.count());
    const double nb = static_cast<double>(b.count());
    const double shareA = *varianceA / na;
    const double shareB = *varianceB / nb;
    const double spread = shareA + shareB;
    const double parts = shareA * shareA / (na - 1) + shareB * shareB / (nb - 1);
    // Where neither varies the interval has no width, whatever the degrees.
    const double degrees = parts > 0 ? spread * spread / parts : na + nb - 2;
    const double difference = b.mean() - a.mean();
    const double halfWidth = t95(degrees) * std::sqrt(spread);
    return DifferenceOfMeans{difference, difference - halfWidth, difference + halfWidth, degrees};
}

// Games with the same pieces share the mean of the ranks they span.
std::optional<MannWhitney> mannWhitney(const PiecesTable& a, const PiecesTable& b)
{
    double ranked = 0;
    double ranksOfA = 0;
    double tieTerm = 0;
    double n[2] = {0, 0};
    for (const Tie& tie : sideBySide(a, b)) {
        const double games = tie.finished[0] + tie.finished[1];
        ranksOfA += tie.finished[0] * (ranked + (games + 1) / 2);
        ranked += games;
        tieTerm += games * games * games - games;
        n[0] += tie.finished[0];
        n[1] += tie.finished[1];
    }
    const double all = n[0] + n[1];
    if (n[0] < 1 || n[1] < 1) {
        return std::nullopt;
    }
    const double u = ranksOfA - n[0] * (n[0] + 1) / 2;
    const double variance = n[0] * n[1] / 12 * ((all + 1) - tieTerm / (all * (all - 1)));
    if (variance <= 0) {
        return std::nullopt;
    }
    const double z = (u - n[0] * n[1] / 2) / std::sqrt(variance);
    return MannWhitney{u, z, twoSidedP(z)};
}

// At each number of pieces where games ended, the ends observed in a against
// those expected were both runs alike, with the hypergeometric variance.
std::optional<LogRank> logRank(const PiecesTable& a, const PiecesTable& b)
{
    double atRisk[2] = {static_cast<double>(a.games()), static_cast<double>(b.games())};
    double observed = 0;
    double expected = 0;
    double variance = 0;
    for (const Tie& tie : sideBySide(a, b)) {
        const double ended = tie.ended[0] + tie.ended[1];
        const double n = atRisk[0] + atRisk[1];
        if (ended > 0 && n > 1) {
            const double share = atRisk[0] / n;
            observed += tie.ended[0];
            expected += ended * share;
            variance += ended * share * (1 - share) * (n - ended) / (n - 1);
        }
        atRisk[0] -= tie.reached[0];
        atRisk[1] -= tie.reached[1];
    }
    if (variance <= 0) {
        return std::nullopt;
    }
    const double chiSquare = (observed - expected) * (observed - expected) / variance;
    return LogRank{chiSquare, std::erfc(std::sqrt(chiSquare / 2))};
}
