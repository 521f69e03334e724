"""The four charts of a simulator run, each a PNG image in memory."""

import io
from dataclasses import dataclass

import matplotlib

matplotlib.use("Agg")
import numpy as np  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.ticker import FuncFormatter, LogLocator, NullFormatter  # noqa: E402

SIZE_INCHES = (6.4, 4.0)
DPI = 100
BAR_COLOUR = "#3b6ea8"
MARK_COLOUR = "#c0392b"
END_STYLES = {"game over": ("#3b6ea8", "o"), "capped": ("#e08e0b", "s"), "stalled": ("#c0392b", "x")}
STEP_MICROSECONDS = 0.1
# The simulator's last 100 ns step takes every longer advice too (latency_histogram.h).
LAST_LATENCY_STEP = 199999
PIECE_BINS = 30
LATENCY_BINS = 60


@dataclass
class Chart:
    title: str
    description: str  # the image's alternative text
    png: bytes


def _figure():
    figure = Figure(figsize=SIZE_INCHES, dpi=DPI, layout="constrained")
    return figure, figure.subplots()


def _png(figure):
    buffer = io.BytesIO()
    figure.savefig(buffer, format="png")
    return buffer.getvalue()


def _log_bins(low, high, count):
    """Edges spaced evenly on a log axis that take in low and high, even when they are equal."""
    return np.geomspace(low / 1.05, high * 1.05, count + 1)


def _plain_log_axis(axis):
    """Ticks at 1, 2 and 5 of each power of ten, written as plain numbers, thousands as k."""
    axis.set_major_locator(LogLocator(subs=(1, 2, 5)))
    axis.set_major_formatter(FuncFormatter(lambda value, _: f"{value / 1000:g}k" if value >= 1000 else f"{value:g}"))
    axis.set_minor_formatter(NullFormatter())


def pieces_chart(run):
    pieces = np.array([game["pieces"] for game in run.games])
    figure, axes = _figure()
    axes.hist(pieces, bins=_log_bins(pieces.min(), pieces.max(), PIECE_BINS), color=BAR_COLOUR, edgecolor="white")
    axes.set_xscale("log")
    _plain_log_axis(axes.xaxis)
    capped = sum(game["end"] == "capped" for game in run.games)
    if capped:
        axes.axvline(run.summary["max_pieces"], color=MARK_COLOUR, linestyle=":",
                     label=f"cap of {run.summary['max_pieces']:,} pieces: {capped:,} games")
        axes.legend(loc="upper left")
    axes.set_xlabel("pieces in the game (log scale)")
    axes.set_ylabel("games")
    axes.set_title("Pieces per game")
    return Chart("Pieces per game", f"Histogram of the pieces of {len(pieces):,} games, on a log axis, "
                 f"from {pieces.min()} to {pieces.max()}", _png(figure))


def median_pieces(run):
    """Pieces after which half the games have ended, or None when more than half reach the cap."""
    ordered = sorted(game["pieces"] for game in run.games)
    middle = ordered[(len(ordered) + 1) // 2 - 1]
    ended = [game for game in run.games if game["pieces"] <= middle and game["end"] != "capped"]
    return middle if 2 * len(ended) >= len(ordered) else None


def survival_chart(run):
    """A capped game has not ended: it is still going at the cap, where the curve stops."""
    ended = np.sort([game["pieces"] for game in run.games if game["end"] != "capped"])
    last = max(game["pieces"] for game in run.games)
    after = np.arange(0, last + 1)
    still_going = 100 * (1 - np.searchsorted(ended, after, side="right") / len(run.games))
    figure, axes = _figure()
    axes.step(after, still_going, where="post", color=BAR_COLOUR)
    median = median_pieces(run)
    if median is None:
        label = "median beyond the cap: more than half the games reach it"
        axes.text(0.02, 0.04, label, transform=axes.transAxes, ha="left", va="bottom", color=MARK_COLOUR)
    else:
        label = f"median: {median} pieces"
        axes.axvline(median, color=MARK_COLOUR, linestyle="--", label=label)
        axes.legend(loc="upper right")
    axes.axhline(50, color="grey", linewidth=0.8, linestyle=":")
    axes.set_ylim(0, 102)
    axes.set_xlim(0, last)
    axes.set_xlabel("pieces")
    axes.set_ylabel("games still going (%)")
    axes.set_title("Survival")
    return Chart("Survival", f"The share of games still going after n pieces; {label}", _png(figure))


def rows_chart(run):
    figure, axes = _figure()
    dot = 14 if len(run.games) <= 1000 else 5
    for end, (colour, marker) in END_STYLES.items():
        games = [game for game in run.games if game["end"] == end]
        if games:
            axes.scatter([game["pieces"] for game in games], [game["rows_cleared"] for game in games], s=dot,
                         color=colour, marker=marker, alpha=0.6, label=f"{end} ({len(games):,})")
    axes.legend(loc="upper left")
    axes.set_xlabel("pieces")
    axes.set_ylabel("rows cleared")
    axes.set_title("Rows cleared per game")
    return Chart("Rows cleared per game", f"Rows cleared against pieces for each of {len(run.games):,} games",
                 _png(figure))


def max_name(run):
    """"max", or "max ≥" when the longest advice fell in the last step, which has no upper bound."""
    steps = run.latency_steps
    return "max ≥" if steps and steps[-1][0] >= LAST_LATENCY_STEP else "max"


def latency_chart(run):
    steps = np.array(run.latency_steps, dtype=float).reshape(-1, 2)
    figure, axes = _figure()
    marks = run.summary["timing"]["advise_us"]
    if len(steps):
        middles = (steps[:, 0] + 0.5) * STEP_MICROSECONDS
        axes.hist(middles, bins=_log_bins(middles.min(), middles.max(), LATENCY_BINS), weights=steps[:, 1],
                  color=BAR_COLOUR)
        axes.set_xscale("log")
        axes.set_yscale("log")
        _plain_log_axis(axes.xaxis)
        for key, name, style in (("median", "p50", "--"), ("p99", "p99", "-."), ("max", max_name(run), ":")):
            axes.axvline(marks[key], color=MARK_COLOUR, linestyle=style, label=f"{name} {marks[key]:.1f} µs")
        axes.legend(loc="upper right")
    axes.set_xlabel("advice latency (µs, log scale)")
    axes.set_ylabel("advices (log scale)")
    axes.set_title("Advice latency")
    return Chart("Advice latency", f"Histogram of {int(steps[:, 1].sum()):,} advice latencies; p50 "
                 f"{marks['median']:.1f} µs, p99 {marks['p99']:.1f} µs, {max_name(run)} {marks['max']:.1f} µs",
                 _png(figure))


def charts(run):
    return [pieces_chart(run), survival_chart(run), rows_chart(run), latency_chart(run)]
