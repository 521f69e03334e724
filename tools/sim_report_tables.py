"""What the page's tables of one run say: its settings and summary, the shards it
was merged from, and its survival estimate step by step.

A table is a header and rows of cells; a row of one cell names a section.
"""

import numpy as np
from sim_report_charts import latency_words
from sim_report_means import mean_interval
from sim_report_run import CLOCK_NAMES, clock_of
from sim_report_scope import counted, provenance, status
from sim_report_survival import median

NOT_TOLD = "not told"
PROVENANCE_COLUMNS = (("file", "{}"), ("shard", "{}"), ("games", "{:,}"), ("workers", "{:,}"), ("seconds", "{:.1f}"),
                      ("host", "{}"), ("build", "{}"))
PROVENANCE_HEADER = tuple(key for key, _ in PROVENANCE_COLUMNS)
MOST_SURVIVAL_ROWS = 5000
SURVIVAL_HEADER = ("pieces", "at risk", "ended", "censored", "still going (%)", "95% band, low (%)", "high (%)")


def _survival_words(run):
    """Which games the curve is of, and what it cannot know."""
    summary = run.summary
    words = f"the {counted(summary['games'], 'finished game')}"
    if summary["capped_games"]:
        words += f", the {summary['capped_games']:,} capped censored at the cap"
    if run.cut_short:
        words += f"; the {len(run.cut_short):,} cut short by the interruption censored where they stopped"
    left_out = summary["not_played"] + summary["lost_games"]
    if left_out:
        words += f"; the {left_out:,} lost or not played left out, how far they got unknown"
        if summary["interrupted"] and "interrupted_games" not in summary:
            # A simulator that did not yet list the games cut short counted them as not played.
            words += ": the games cut short are among them, and the longest games may be too"
    return words


def _rows(run):
    """The mean rows per finished game, and its interval of t, worked out from the games whatever the
    simulator that wrote the report gave; for a run with games cut short, said to be of the finished
    games only."""
    rows = run.games.rows
    only = (f", finished games only: the {len(run.cut_short):,} cut short, left out, had not ended"
            if len(run.cut_short) else "")
    interval = mean_interval(rows)
    return (f"{float(rows.mean()):.1f}{only}",
            "not available" if interval is None else f"{interval.low:.1f} to {interval.high:.1f} (t)")


def summary_rows(run, clock=None):
    """clock: the advice latency to show, by default the one clock_of gives the run alone."""
    summary = run.summary
    timing = summary["timing"]
    rows, interval = _rows(run)
    clock = clock or clock_of([run])
    steps = run.survival
    return [
        ("Settings",),
        ("seed", f"{summary['seed']}"),
        ("run", provenance(run)),
        ("games", f"{summary['games_asked']:,}"),
        ("at most", f"{summary['max_pieces']:,} pieces a game"),
        ("program version", summary.get("version", NOT_TOLD)),
        ("build", summary.get("build", NOT_TOLD)),
        ("Summary",),
        ("status", status(run) or "complete"),
        ("games finished", f"{summary['games']:,}"),
        ("cut short", f"{summary['interrupted_games']:,}" if "interrupted_games" in summary else NOT_TOLD),
        ("not played", f"{summary['not_played']:,}"),
        ("games lost", f"{summary['lost_games']:,}"),
        ("capped", f"{summary['capped_games']:,}"),
        ("stalled", f"{summary['stalled_games']:,}"),
        ("notices", f"{summary['notices']:,}"),
        ("pieces", f"{summary['pieces']:,}"),
        ("median pieces", median(steps).describe(steps[-1].pieces)),
        ("survival curve of", _survival_words(run)),
        ("rows per game", rows),
        ("95% confidence interval", interval),
        ("advices", f"{summary['advices']:,}"),
        (f"advice {CLOCK_NAMES[clock]}", latency_words(run.latencies[clock])),
        ("time", f"{timing['seconds']:.1f} s on {counted(timing['workers'], 'worker')}, "
                 f"{timing['pieces_per_second']:,.0f} pieces a second"),
        ("host", timing.get("host", NOT_TOLD)),
    ]


def provenance_rows(run):
    """The shards a merged run was made of, each as the merge read it; none for a run of one machine."""
    return [tuple(shown.format(shard[key]) for key, shown in PROVENANCE_COLUMNS)
            for shard in run.summary["timing"].get("shards", [])]


def survival_rows(run):
    """The curve's steps, every one of them up to MOST_SURVIVAL_ROWS; past that an even share, the last
    among them, so that the page of a run of a million piece counts stays a page."""
    curve = run.survival
    shown = range(len(curve))
    if len(curve) > MOST_SURVIVAL_ROWS:
        shown = np.unique(np.linspace(0, len(curve) - 1, MOST_SURVIVAL_ROWS).round().astype(int))
    return [(f"{step.pieces:,}", f"{step.at_risk:,}", f"{step.ended:,}", f"{step.censored:,}",
             f"{100 * step.survival:.2f}", f"{100 * step.low:.2f}", f"{100 * step.high:.2f}")
            for step in (curve[int(index)] for index in shown)]
