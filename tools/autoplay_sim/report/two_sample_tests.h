// Two runs told apart: the difference of two means with its 95% confidence
// interval (Welch's t), the Mann-Whitney test on the pieces of the finished
// games, and the log-rank test on the survival, games capped or interrupted
// censored. Each needs enough games, and is empty without them.
#pragma once

#include <optional>

#include "tools/autoplay_sim/report/exact_moments.h"
#include "tools/autoplay_sim/report/survival.h"

// Of b's mean less a's, its interval of t with the Welch-Satterthwaite
// degrees of freedom, which needs two values on each side.
struct DifferenceOfMeans {
    double difference;
    double low;
    double high;
    double degreesOfFreedom;
};

std::optional<DifferenceOfMeans> differenceOfMeans(const ExactMoments& a, const ExactMoments& b);

// U of a, z of the normal approximation with ties corrected, two-sided p. It
// ranks the pieces of the games that ended or were capped, and so only tells
// runs apart where no game was censored below the cap.
struct MannWhitney {
    double u;
    double z;
    double p;
};

std::optional<MannWhitney> mannWhitney(const PiecesTable& a, const PiecesTable& b);

// Chi-square with one degree of freedom, and its p.
struct LogRank {
    double chiSquare;
    double p;
};

std::optional<LogRank> logRank(const PiecesTable& a, const PiecesTable& b);
