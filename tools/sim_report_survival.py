"""How long games last, in pieces, when some stop before they end.

The Kaplan–Meier estimate of the share of games still going after n pieces,
with a 95 % band from Greenwood's variance (the plain band, S ± 1.96 SE, held
within 0 and 1); the median pieces with its interval, read where the band's
bounds reach one half; the restricted mean to a number of pieces, the area
under the curve up to it; and the log-rank test of two runs. Each works on
columns of numbers, so that millions of games take a few sorts.
"""

import math
from dataclasses import dataclass

import numpy as np

Z95 = 1.959964  # two-sided 95 % quantile of the normal distribution, as the simulator's report uses
# A product of fractions that is exactly one half can land a hair above it in floating point.
HALF = 0.5 + 1e-9


@dataclass(frozen=True)
class Step:
    """The estimate from pieces on: of at_risk games still going at pieces, ended ended there and
    censored were last seen there, still going."""
    pieces: int
    at_risk: int
    ended: int
    censored: int
    survival: float
    low: float
    high: float


@dataclass(frozen=True)
class Curve:
    """The estimate as columns, a value for each piece count at which a game ended or was censored, in
    order; read one Step at a time, or by index."""
    pieces: np.ndarray
    at_risk: np.ndarray
    ended: np.ndarray
    censored: np.ndarray
    survival: np.ndarray
    low: np.ndarray
    high: np.ndarray

    def __len__(self):
        return len(self.pieces)

    def __getitem__(self, index):
        return Step(int(self.pieces[index]), int(self.at_risk[index]), int(self.ended[index]),
                    int(self.censored[index]), float(self.survival[index]), float(self.low[index]),
                    float(self.high[index]))

    def __iter__(self):
        return (self[index] for index in range(len(self)))


@dataclass(frozen=True)
class Median:
    """Pieces by which half the games have ended, and its 95 % interval; None where that lies beyond
    the longest game seen."""
    pieces: int
    low: int
    high: int

    def describe(self, longest):
        """In words, with longest the pieces of the longest game seen."""
        if self.pieces is None:
            return f"beyond {longest:,} pieces" + (f", 95% CI from {self.low:,}" if self.low is not None else "")
        high = f"{self.high:,}" if self.high is not None else f"beyond {longest:,}"
        return f"{self.pieces:,} pieces (95% CI {self.low:,} to {high})"


def observed(pairs):
    """(pieces, ended) pairs as the two columns the estimates take."""
    pairs = list(pairs)
    return (np.array([pieces for pieces, _ in pairs], dtype=np.int64),
            np.array([ended for _, ended in pairs], dtype=bool))


def _counted(values, pieces):
    """How many of pieces are each of values, which hold every one of them."""
    each, counts = np.unique(pieces, return_counts=True)
    counted = np.zeros(len(values), dtype=np.int64)
    counted[np.searchsorted(values, each)] = counts
    return counted


def _tally(pieces, ended):
    """Each piece count that occurs, in order, with the games that ended and that were censored there."""
    values, games = np.unique(pieces, return_counts=True)
    ends = _counted(values, pieces[ended])
    return values, ends, games - ends


def kaplan_meier_of(pieces, ended):
    """The Curve of games that lasted pieces, each ended there or censored.

    A game censored at n pieces was still going after n: it is at risk at n, where the games
    that ended there end before it leaves. Where no game is left the estimate is 0, and so is
    its band."""
    values, ends, censored = _tally(pieces, ended)
    leaving = ends + censored
    at_risk = len(pieces) - (np.cumsum(leaving) - leaving)
    survival = np.cumprod(1 - ends / at_risk)
    with np.errstate(divide="ignore", invalid="ignore"):
        terms = np.where(ends < at_risk, ends / (at_risk * (at_risk - ends)), 0.0)
    half = Z95 * survival * np.sqrt(np.cumsum(terms))
    return Curve(values, at_risk, ends, censored, survival, np.maximum(0.0, survival - half),
                 np.minimum(1.0, survival + half))


def kaplan_meier(observations):
    """The Curve of (pieces, ended) pairs."""
    return kaplan_meier_of(*observed(observations))


def _first_at_half(curve, values):
    reached = np.flatnonzero(values <= HALF)
    return int(curve.pieces[reached[0]]) if len(reached) else None


def median(curve):
    """The median is where the estimate first reaches one half; its interval runs from where the
    band's lower bound first does to where its upper bound first does."""
    return Median(_first_at_half(curve, curve.survival), _first_at_half(curve, curve.low),
                  _first_at_half(curve, curve.high))


def seen_to(pieces, ended, cap):
    """The games seen no further than cap pieces: one that went on past it has lasted at least cap, and
    is censored there as a capped game is."""
    return np.minimum(pieces, cap), ended & (pieces <= cap)


def restricted_mean(curve, to):
    """(the area under the curve from 0 to the given pieces, its variance): the sum over the pieces t where
    games ended of A(t)² d / (n (n − d)), A(t) the area from t to the limit, d the games that ended at t of
    the n there, as survival's rmean gives it."""
    events = (curve.ended > 0) & (curve.pieces <= to)
    times = curve.pieces[events].astype(float)
    survival = curve.survival[events]
    widths = np.diff(np.concatenate([[0.0], times, [float(to)]]))
    rectangles = widths * np.concatenate([[1.0], survival])
    after = np.cumsum(rectangles[::-1])[::-1][1:]
    n, d = curve.at_risk[events].astype(float), curve.ended[events].astype(float)
    with np.errstate(divide="ignore", invalid="ignore"):
        terms = np.where(d < n, after * after * d / (n * (n - d)), 0.0)
    return float(rectangles.sum()), float(terms.sum())


def log_rank(first, second):
    """(chi-square of one degree of freedom, its p-value) that two runs' games last alike, each run its
    (pieces, ended) pairs; None when no game of either has ended."""
    return log_rank_of(*(kaplan_meier(run) for run in (first, second)))


def log_rank_of(first, second):
    """The log-rank test of two runs' Curves, which hold what it needs: at each piece count, the games
    that ended and that were censored there."""
    everything = np.union1d(first.pieces, second.pieces)
    ended, gone = [], []
    for curve in (first, second):
        where = np.searchsorted(everything, curve.pieces)
        ended.append(np.zeros(len(everything)))
        ended[-1][where] = curve.ended
        gone.append(np.zeros(len(everything)))
        gone[-1][where] = curve.ended + curve.censored
    at_risk = [left.sum() - (np.cumsum(left) - left) for left in gone]
    both_at_risk, both_ended = at_risk[0] + at_risk[1], ended[0] + ended[1]
    counted = both_ended > 0
    share = np.where(counted, at_risk[0] / np.where(counted, both_at_risk, 1), 0.0)
    observed_less_expected = float(np.sum(np.where(counted, ended[0] - both_ended * share, 0.0)))
    spread = counted & (both_at_risk > 1)
    variance = float(np.sum(np.where(spread, both_ended * share * (1 - share) * (both_at_risk - both_ended)
                                     / np.where(spread, both_at_risk - 1, 1), 0.0)))
    if variance == 0:
        return None
    chi_square = observed_less_expected ** 2 / variance
    return chi_square, math.erfc(math.sqrt(chi_square / 2))
