// How long the games of a run last, in pieces, when some were stopped before
// they could end: a game capped at the piece cap, or cut short when the run was
// interrupted, has lasted at least its pieces, and is counted as censored there.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Two-sided 95% quantile of the normal distribution.
constexpr double z95 = 1.959964;

// The games by the pieces each reached. The same games give the same table in
// any order, and two tables of disjoint games add up to the table of them all.
class PiecesTable {
public:
    struct Count {
        std::int64_t ended = 0;        // game over or stalled there
        std::int64_t capped = 0;       // stopped at the cap
        std::int64_t interrupted = 0;  // stopped by an interruption

        std::int64_t censored() const
        {
            return capped + interrupted;
        }
    };

    void addEnded(std::int64_t pieces);
    void addCapped(std::int64_t pieces);
    void addInterrupted(std::int64_t pieces);
    void add(const PiecesTable& other);
    // The same games seen no further than cap pieces: one that went on past it,
    // or was stopped there, has lasted at least cap, and is censored there as a
    // capped game is.
    PiecesTable upTo(std::int64_t cap) const;

    const std::map<std::int64_t, Count>& byPieces() const;
    std::int64_t games() const;

private:
    std::map<std::int64_t, Count> counts;
    std::int64_t total = 0;
};

// The Kaplan-Meier estimate at one number of pieces where games ended: the
// share of games still going after that many pieces, with its 95% band from
// Greenwood's variance, cut to 0..1.
struct SurvivalStep {
    std::int64_t pieces = 0;
    std::int64_t atRisk = 0;  // games that reached these pieces
    std::int64_t ended = 0;
    double survival = 1;
    double low = 1;
    double high = 1;
};

// One step for each number of pieces at which a game ended, in order.
std::vector<SurvivalStep> kaplanMeier(const PiecesTable& table);

// The estimate after the given pieces: that of the last step at or before them.
SurvivalStep survivalAfter(const std::vector<SurvivalStep>& steps, std::int64_t pieces);

// The median pieces, the first at which the estimate falls to one half, and its
// 95% confidence interval, where the band's two edges fall to one half. Empty
// where the curve or an edge never falls that far.
struct MedianPieces {
    std::optional<std::int64_t> estimate;
    std::optional<std::int64_t> low;
    std::optional<std::int64_t> high;
};

MedianPieces medianPieces(const std::vector<SurvivalStep>& steps);
