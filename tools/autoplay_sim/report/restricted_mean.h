// The restricted mean of how long a run's games last: the area under its
// Kaplan-Meier curve from 0 to a number of pieces, the pieces a game lasts on
// average when none is counted past that number. Unlike the mean of the pieces
// of the games that ended, it allows for games censored before it, as those
// cut short by an interruption are; with no game censored before it, it is the
// mean of each game's pieces held at that number.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/autoplay_sim/report/survival.h"

// Its variance is Greenwood's, of the areas under the curve after each end:
// the sum over the pieces t where games ended of A(t)^2 d / (n (n - d)), A(t)
// the area from t to the limit, d the games that ended at t of the n there.
struct RestrictedMean {
    double mean = 0;
    double variance = 0;
};

RestrictedMean restrictedMean(const PiecesTable& table, std::int64_t to);

// Of b's less a's, two independent runs, with the normal 95% interval and the
// two-sided p of z; empty where neither mean varies, as when no game of either
// ended before the limit.
struct RestrictedMeanDifference {
    double difference;
    double low;
    double high;
    double z;
    double p;
};

std::optional<RestrictedMeanDifference> restrictedMeanDifference(const RestrictedMean& a, const RestrictedMean& b);
