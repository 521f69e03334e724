"""Two runs side by side: each one's settings and summary, then what differs
from the first (A) to the second (B), each difference with its 95 % interval
or its test."""

import math
import statistics

from sim_report_run import CLOCK_NAMES, clock_of
from sim_report_scope import counted
from sim_report_survival import Z95, log_rank, median
from sim_report_tables import summary_rows

LABELS = ("A", "B")
DIFFERENCES = "Differences, B − A"


def _mean_difference(first, second):
    """The difference of two samples' means, with its 95 % interval by the normal approximation, each
    mean's own standard error taken in quadrature; the interval needs two values on each side."""
    difference = statistics.fmean(second) - statistics.fmean(first)
    if min(len(first), len(second)) < 2:
        return f"{difference:+,.1f} (95% CI not available: fewer than two games)"
    half = Z95 * math.sqrt(statistics.variance(first) / len(first) + statistics.variance(second) / len(second))
    return f"{difference:+,.1f} (95% CI {difference - half:+,.1f} to {difference + half:+,.1f})"


def _of_games(runs, key):
    return _mean_difference(*([game[key] for game in run.games] for run in runs))


def _medians(runs):
    medians = [median(run.survival).pieces for run in runs]
    if None in medians:
        return "not available: a median lies beyond the longest game of its run"
    return f"{medians[1] - medians[0]:+,}"


def _log_rank(runs):
    test = log_rank(*(run.observations() for run in runs))
    if test is None:
        return "not available: no game ended"
    chi_square, p = test
    return f"χ² {chi_square:.2f}, p = {p:.3g}"


def _same_seeds(runs):
    """How many of the games both runs played with one seed went otherwise: none when a change left
    the play alone."""
    played = [{game["seed"]: (game["pieces"], game["rows_cleared"], game["notices"], game["end"])
               for game in run.games} for run in runs]
    common = played[0].keys() & played[1].keys()
    if not common:
        return "no game seed in common"
    differ = sum(played[0][seed] != played[1][seed] for seed in common)
    return f"{differ:,} of the {counted(len(common), 'game')} finished in both with the same seed"


def comparison_rows(runs):
    clock = clock_of(runs)
    first, second = (summary_rows(run, clock) for run in runs)
    latencies = [run.latencies[clock] for run in runs]
    name = CLOCK_NAMES[clock]
    return [("file", *(run.name for run in runs))] + [
        row if len(row) == 1 else (*row, other[1]) for row, other in zip(first, second)] + [
        (DIFFERENCES,),
        ("mean rows per game", _of_games(runs, "rows_cleared")),
        ("mean pieces per game", _of_games(runs, "pieces")),
        ("median pieces", _medians(runs)),
        ("survival, log-rank test", _log_rank(runs)),
        ("same seeds", _same_seeds(runs)),
        (f"advice {name}, p50", f"{latencies[1].median - latencies[0].median:+.1f} µs"),
        (f"advice {name}, p99", f"{latencies[1].p99 - latencies[0].p99:+.1f} µs"),
    ]
