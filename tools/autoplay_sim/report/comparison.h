// Two runs' figures set against each other where they can be: both taken no
// further than the smaller of their piece caps, the common cap, so that a run
// allowed longer games is not told apart for that alone.
//
// A game censored below the common cap, cut short when its run was
// interrupted, has no length to rank or average: the Mann-Whitney test and the
// difference of mean pieces would take it as ended or leave it out, and either
// leans its run short. Those are then withheld, and so is the difference of
// mean rows, which also needs every game's rows at the common cap (a game that
// went past it cleared rows after it). The restricted mean to the common cap
// and the log-rank test allow for censoring, and are always given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/autoplay_sim/report/exact_moments.h"
#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/report/restricted_mean.h"
#include "tools/autoplay_sim/report/survival.h"
#include "tools/autoplay_sim/report/two_sample_tests.h"

// One run seen to the common cap.
struct ComparedRun {
    std::int64_t cap = 0;     // its own
    std::int64_t capped = 0;  // at its own cap, where that is the common cap
    std::int64_t pastCap = 0;  // went on past the common cap, under a larger cap of its own
    std::int64_t cutShort = 0;  // by its interruption, below the common cap
    PiecesTable survival;       // censored at the common cap
    ExactMoments pieces;        // of the games that ended or reached the common cap, each held there
    ExactMoments rows;          // of the finished games, as the run counted them
    RestrictedMean restricted;
};

struct Comparison {
    std::int64_t commonCap = 0;
    ComparedRun a;
    ComparedRun b;
    // Empty where withheld, with why in one line; or where too few games had them.
    std::optional<DifferenceOfMeans> rows;
    std::string rowsWithheld;
    std::optional<DifferenceOfMeans> pieces;
    std::optional<MannWhitney> mannWhitney;
    std::string piecesWithheld;  // of both the difference of mean pieces and Mann-Whitney
    std::optional<RestrictedMeanDifference> restricted;
    std::optional<LogRank> logRank;
};

Comparison compareSummaries(const Summary& a, std::int64_t capOfA, const Summary& b, std::int64_t capOfB);

// In one line, what of each run was censored, where and why; "none" and why when nothing was.
std::string censoringLine(const Comparison& comparison);
