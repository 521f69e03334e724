"""How long games last, in pieces, when some stop before they end.

The Kaplan–Meier estimate of the share of games still going after n pieces,
with a 95 % band from Greenwood's variance (the plain band, S ± 1.96 SE, held
within 0 and 1); the median pieces with its interval, read where the band's
bounds reach one half; and the log-rank test of two runs.
"""

import math
from dataclasses import dataclass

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


def _tally(observations):
    """{pieces: [ended, censored]} of (pieces, ended) pairs."""
    counts = {}
    for pieces, ended in observations:
        counts.setdefault(pieces, [0, 0])[0 if ended else 1] += 1
    return counts


def kaplan_meier(observations):
    """One Step for each piece count at which a game ended or was censored, in order.

    A game censored at n pieces was still going after n: it is at risk at n, where the games
    that ended there end before it leaves. Where no game is left the estimate is 0, and so is
    its band."""
    at_risk = len(observations)
    survival, variance_sum = 1.0, 0.0
    steps = []
    for pieces, (ended, censored) in sorted(_tally(observations).items()):
        if ended:
            survival *= 1 - ended / at_risk
            variance_sum += ended / (at_risk * (at_risk - ended)) if ended < at_risk else 0.0
        half = Z95 * survival * math.sqrt(variance_sum)
        steps.append(Step(pieces, at_risk, ended, censored, survival, max(0.0, survival - half),
                          min(1.0, survival + half)))
        at_risk -= ended + censored
    return steps


def _first_at_half(steps, value):
    return next((step.pieces for step in steps if value(step) <= HALF), None)


def median(steps):
    """The median is where the estimate first reaches one half; its interval runs from where the
    band's lower bound first does to where its upper bound first does."""
    return Median(_first_at_half(steps, lambda step: step.survival), _first_at_half(steps, lambda step: step.low),
                  _first_at_half(steps, lambda step: step.high))


def log_rank(first, second):
    """(chi-square of one degree of freedom, its p-value) that two runs' games last alike;
    None when no game of either has ended."""
    tallies = (_tally(first), _tally(second))
    at_risk = [len(first), len(second)]
    observed_less_expected, variance = 0.0, 0.0
    for pieces in sorted(tallies[0].keys() | tallies[1].keys()):
        ended, censored = zip(*(tally.get(pieces, (0, 0)) for tally in tallies))
        both_at_risk, both_ended = sum(at_risk), sum(ended)
        if both_ended:
            share = at_risk[0] / both_at_risk
            observed_less_expected += ended[0] - both_ended * share
            if both_at_risk > 1:
                variance += (both_ended * share * (1 - share) * (both_at_risk - both_ended) / (both_at_risk - 1))
        at_risk = [risk - end - cut for risk, end, cut in zip(at_risk, ended, censored)]
    if variance == 0:
        return None
    chi_square = observed_less_expected ** 2 / variance
    return chi_square, math.erfc(math.sqrt(chi_square / 2))
