"""Means of few games and their 95 % intervals, of Student's t: the normal quantile 1.96 fits only where the
games are many, and a mean of two games needs 12.7 standard errors either side. The difference of two runs'
means takes Welch's interval, with the Welch–Satterthwaite degrees of freedom."""

import math
from dataclasses import dataclass

import numpy as np

_PRECISION = 1e-15
_MOST_TERMS = 1000
_TINY = 1e-300
# Past this many degrees of freedom the log-gamma terms lose digits to their size, and the first terms of
# the Cornish–Fisher expansion about the normal quantile are exact to a float's precision.
_EXPANDED = 1e5
_Z = 1.959963984540054


def _beta_fraction(a, b, x):
    """The continued fraction of the regularized incomplete beta I_x(a, b), by Lentz's method."""
    c, d = 1.0, 1 - (a + b) * x / (a + 1)
    d = 1 / (d if abs(d) >= _TINY else _TINY)
    fraction = d
    for m in range(1, _MOST_TERMS + 1):
        for term in (m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m)),
                     -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1))):
            d = 1 + term * d
            d = 1 / (d if abs(d) >= _TINY else _TINY)
            c = 1 + term / c
            c = c if abs(c) >= _TINY else _TINY
            fraction *= c * d
        if abs(c * d - 1) < _PRECISION:
            break
    return fraction


def _incomplete_beta(a, b, x):
    if x <= 0 or x >= 1:
        return 0.0 if x <= 0 else 1.0
    front = math.exp(math.lgamma(a + b) - math.lgamma(a) - math.lgamma(b) + a * math.log(x) + b * math.log1p(-x))
    if x < (a + 1) / (a + b + 2):
        return front * _beta_fraction(a, b, x) / a
    return 1 - front * _beta_fraction(b, a, 1 - x) / b


def t_below(value, degrees):
    """The probability that t of the given degrees of freedom lies below value."""
    tail = 0.5 * _incomplete_beta(degrees / 2, 0.5, degrees / (degrees + value * value))
    return 1 - tail if value > 0 else tail


def t95(degrees):
    """The two-sided 95 % quantile of t, by halving the interval that holds it."""
    if degrees >= _EXPANDED:
        return (_Z + (_Z ** 3 + _Z) / (4 * degrees)
                + (5 * _Z ** 5 + 16 * _Z ** 3 + 3 * _Z) / (96 * degrees * degrees))
    low, high = 0.0, 16.0
    while t_below(high, degrees) < 0.975:
        low, high = high, high * 2
    for _ in range(200):
        if high - low <= 1e-13 * high:
            break
        middle = (low + high) / 2
        low, high = (middle, high) if t_below(middle, degrees) < 0.975 else (low, middle)
    return (low + high) / 2


@dataclass(frozen=True)
class Interval:
    """A mean or a difference of means, with its 95 % interval of t and the degrees of freedom."""
    value: float
    low: float
    high: float
    degrees: float


def _moments(values):
    values = np.asarray(values, dtype=float)
    return len(values), float(values.mean()) if len(values) else 0.0, (float(values.var(ddof=1))
                                                                     if len(values) > 1 else None)


def mean_interval(values):
    """The mean with its interval, of n − 1 degrees of freedom; None for fewer than two values."""
    n, mean, variance = _moments(values)
    if variance is None:
        return None
    half = t95(n - 1) * math.sqrt(variance / n)
    return Interval(mean, mean - half, mean + half, n - 1)


def welch(first, second):
    """Of the second's mean less the first's, Welch's interval; None without two values on each side."""
    (n1, mean1, variance1), (n2, mean2, variance2) = _moments(first), _moments(second)
    if variance1 is None or variance2 is None:
        return None
    share1, share2 = variance1 / n1, variance2 / n2
    parts = share1 * share1 / (n1 - 1) + share2 * share2 / (n2 - 1)
    # Where neither varies the interval has no width, whatever the degrees.
    degrees = (share1 + share2) ** 2 / parts if parts > 0 else n1 + n2 - 2
    difference = mean2 - mean1
    half = t95(degrees) * math.sqrt(share1 + share2)
    return Interval(difference, difference - half, difference + half, degrees)
