"""Two runs side by side: each one's settings and summary, then what differs
from the first (A) to the second (B), each difference with its 95 % interval
or its test, as autoplay_sim compare gives them.

Both runs are seen to the smaller of their piece caps, the common cap. A game
censored below it, cut short when its run was interrupted, has no length to
average: the differences of mean pieces and mean rows are then withheld, and
so is that of mean rows where a game went past the common cap, having cleared
rows after it. The restricted mean to the common cap and the log-rank test
allow for censoring, and are always given."""

import math

import numpy as np
from sim_report_means import welch
from sim_report_run import CAPPED, CLOCK_NAMES, clock_of
from sim_report_scope import counted
from sim_report_survival import Z95, kaplan_meier_of, log_rank_of, median, restricted_mean, seen_to
from sim_report_tables import summary_rows

LABELS = ("A", "B")
DIFFERENCES = "Differences, B − A"


class Seen:
    """One run seen to the common cap: its observations censored there, and what was censored, and why."""

    def __init__(self, run, cap):
        self.run = run
        self.own_cap = run.summary["max_pieces"]
        self.cap = cap
        self.curve = kaplan_meier_of(*seen_to(*run.observations(), cap))
        self.capped = int(np.sum(run.games.ends == CAPPED)) if self.own_cap == cap else 0
        self.past_cap = (int(np.sum(run.games.pieces > cap)) + int(np.sum(run.cut_short.pieces > cap))
                         + int(np.sum(run.cut_short.pieces == cap)))
        self.cut_short = int(np.sum(run.cut_short.pieces < cap))

    def finished_pieces(self):
        """The pieces of each game that ended or reached the common cap, held there: a game cut short at or
        past it reached it."""
        return np.concatenate([np.minimum(self.run.games.pieces, self.cap),
                               np.full(int(np.sum(self.run.cut_short.pieces >= self.cap)), self.cap)])

    def censored(self, name, cap):
        parts = []
        if self.capped:
            parts.append(f"{counted(self.capped, 'game')} capped at {cap:,}")
        if self.past_cap:
            parts.append(f"{self.past_cap:,} that went on past {cap:,}, censored there")
        if self.cut_short:
            parts.append(f"{self.cut_short:,} cut short by its interruption, censored where they stopped")
        if not parts:
            return ""
        return f"{name}: " + (", ".join(parts[:-1]) + " and " + parts[-1] if len(parts) > 1 else parts[0])


def _whose(counts, what):
    named = [f"{label}'s {count:,}" for label, count in zip(LABELS, counts) if count]
    return " and ".join(named) + (" game " if sum(counts) == 1 else " games ") + what


def _difference(first, second):
    interval = welch(first, second)
    difference = float(np.mean(second) - np.mean(first))
    if interval is None:
        return f"{difference:+,.1f} (95% CI not available: fewer than two games)"
    return f"{difference:+,.1f} (95% CI {interval.low:+,.1f} to {interval.high:+,.1f}, t)"


def _restricted(seen, cap):
    (mean_a, variance_a), (mean_b, variance_b) = (restricted_mean(one.curve, cap) for one in seen)
    difference = mean_b - mean_a
    spread = (variance_a + variance_b) ** 0.5
    words = f"to {cap:,} pieces: A {mean_a:,.1f}, B {mean_b:,.1f}; {difference:+,.1f}"
    if not spread > 0:
        return words + ", neither varies: no game of either ended before it"
    p = math.erfc(abs(difference / spread) / math.sqrt(2))
    return words + (f" (95% CI {difference - Z95 * spread:+,.1f} to {difference + Z95 * spread:+,.1f}, normal), "
                    f"p = {p:.3g}")


def _medians(seen):
    medians = [median(one.curve).pieces for one in seen]
    if None in medians:
        return "not available: a median lies beyond the longest game of its run, or the common cap"
    return f"{medians[1] - medians[0]:+,}"


def _log_rank(seen):
    test = log_rank_of(*(one.curve for one in seen))
    if test is None:
        return "not available: no game ended"
    chi_square, p = test
    return f"χ² {chi_square:.2f}, p = {p:.3g}"


def _same_seeds(runs, cap):
    """How many of the games both runs finished with one seed went otherwise: none when a change left
    the play alone. Under two caps, games that reached the common cap in both cannot be told apart."""
    played = []
    for run in runs:
        games = run.games
        # A seed that two games of a run share is the later game's, as a dict of them keeps it.
        order = np.argsort(games.seeds[::-1], kind="stable")
        seeds, first = np.unique(games.seeds[::-1][order], return_index=True)
        keep = len(games) - 1 - order[first]
        played.append((seeds, keep))
    common, where_a, where_b = np.intersect1d(played[0][0], played[1][0], return_indices=True)
    if not len(common):
        return "no game seed in common"
    a, b = runs[0].games, runs[1].games
    index_a, index_b = played[0][1][where_a], played[1][1][where_b]
    differ = ((a.pieces[index_a] != b.pieces[index_b]) | (a.rows[index_a] != b.rows[index_b])
              | (a.notices[index_a] != b.notices[index_b]) | (a.ends[index_a] != b.ends[index_b]))
    caps = [run.summary["max_pieces"] for run in runs]
    at_cap = (a.pieces[index_a] >= cap) & (b.pieces[index_b] >= cap) if caps[0] != caps[1] else np.zeros(
        len(common), dtype=bool)
    words = (f"{int(np.sum(differ & ~at_cap)):,} of the {counted(int(np.sum(~at_cap)), 'game')} finished in both "
             f"with the same seed")
    if at_cap.any():
        words += f"; {int(np.sum(at_cap)):,} more reached the common cap in both, where their results cannot tell"
    return words


def differences(runs):
    """The rows of what differs from A to B, the common cap and what was censored first."""
    caps = [run.summary["max_pieces"] for run in runs]
    cap = min(caps)
    seen = [Seen(run, cap) for run in runs]
    censored = [line for line in (one.censored(label, cap) for one, label in zip(seen, LABELS)) if line]
    cut_short, past_cap = [one.cut_short for one in seen], [one.past_cap for one in seen]
    pieces_withheld = rows_withheld = ""
    if sum(cut_short):
        pieces_withheld = (_whose(cut_short, "cut short by an interruption") + " below the common cap would count "
                           "as ended or be left out, and lean their run short; the restricted mean and the "
                           "log-rank test allow for them")
        rows_withheld = (_whose(cut_short, "cut short by an interruption") + ", whose rows at the end are not "
                         "known, would be left out, and the finished games alone lean short")
    elif sum(past_cap):
        rows_withheld = _whose(past_cap, "that went on past the common cap") + " cleared rows after it"
    rows = [("common cap", f"{cap:,} pieces, {LABELS[caps.index(cap)]}'s: {LABELS[1 - caps.index(cap)]}'s games "
                           f"are seen no further (its cap is {max(caps):,})")] if caps[0] != caps[1] else []
    return rows + [
        ("censored", "; ".join(censored) + ": none of them had ended" if censored else
         f"none: every game of both runs ended below the common cap of {cap:,} pieces"),
        ("mean rows per game", f"not compared: {rows_withheld}" if rows_withheld else
         _difference(*(run.games.rows for run in runs))),
        ("mean pieces per game", f"not compared: {pieces_withheld}" if pieces_withheld else
         _difference(*(one.finished_pieces() for one in seen))),
        ("restricted mean pieces", _restricted(seen, cap)),
        ("median pieces", _medians(seen)),
        ("survival, log-rank test", _log_rank(seen)),
        ("same seeds", _same_seeds(runs, cap)),
    ]


def comparison_rows(runs):
    clock = clock_of(runs)
    first, second = (summary_rows(run, clock) for run in runs)
    latencies = [run.latencies[clock] for run in runs]
    name = CLOCK_NAMES[clock]
    return [("file", *(run.name for run in runs))] + [
        row if len(row) == 1 else (*row, other[1]) for row, other in zip(first, second)] + [
        (DIFFERENCES,), *differences(runs),
        (f"advice {name}, p50", f"{latencies[1].median - latencies[0].median:+.1f} µs"),
        (f"advice {name}, p99", f"{latencies[1].p99 - latencies[0].p99:+.1f} µs"),
    ]
