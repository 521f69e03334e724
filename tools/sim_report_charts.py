"""The four charts of a simulator run, or of two runs on the same axes, each a PNG image in memory."""

import io
from dataclasses import dataclass

import matplotlib

matplotlib.use("Agg")
import numpy as np  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.ticker import FuncFormatter, LogLocator, NullFormatter  # noqa: E402
from sim_report_fields import ENDS  # noqa: E402
from sim_report_run import CLOCK_NAMES, clock_of  # noqa: E402
from sim_report_scope import counted  # noqa: E402
from sim_report_survival import median  # noqa: E402

SIZE_INCHES = (6.4, 4.0)
DPI = 100
BAR_COLOUR = "#3b6ea8"
MARK_COLOUR = "#c0392b"
# One colour a run where two are drawn, the first that of a run drawn alone.
RUN_COLOURS = (BAR_COLOUR, "#d9730d")
END_STYLES = {"game over": ("#3b6ea8", "o"), "capped": ("#e08e0b", "s"), "stalled": ("#c0392b", "x")}
# A game cut short by the run's interruption, drawn at the pieces and rows it had reached.
CUT_SHORT, CUT_SHORT_COLOUR, CUT_SHORT_MARKER = "cut short", "#7f7f7f", "^"
# The most ticks a survival curve marks its censored games with, and the most dots a scatter draws of one
# kind of game of a run: past them the chart draws an even share.
MOST_MARKS = 60
MOST_DOTS = 20000
BAND_ALPHA = 0.2
STEP_MICROSECONDS = 0.1
# The simulator's last 100 ns step takes every longer advice too (latency_histogram.h).
LAST_LATENCY_STEP = 199999
PIECE_BINS = 30
LATENCY_BINS = 60
# The latencies marked on their chart, and how: all three for a run alone, the first two beside another.
LATENCY_MARKS = (("median", "--"), ("p99", "-."), ("max", ":"))


@dataclass
class Chart:
    title: str
    description: str  # the image's alternative text
    png: bytes


@dataclass
class Drawn:
    """A run as the charts draw it: alone, or labelled and in its own colour beside another."""
    run: object
    label: str
    colour: str
    alone: bool

    def named(self, text):
        return text if self.alone else f"{self.label}: {text}"

    @property
    def mark(self):
        """The colour of the lines that mark a value: red alone, the run's own beside another."""
        return MARK_COLOUR if self.alone else self.colour

    def end_colour(self, end):
        return END_STYLES[end][0] if self.alone else self.colour


def drawn(runs, labels):
    return [Drawn(run, label, colour, len(runs) == 1) for run, label, colour in zip(runs, labels, RUN_COLOURS)]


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


def _histogram(axes, series, values, weights, edges, unit):
    """Alone, a histogram of counts; two runs, each outlined as shares of its own total, so that runs
    of different sizes compare. Gives the name of the counts' axis. The counts are taken into the bins
    first, and the bins drawn, so that a million values cost no more to draw than ten."""
    counts = [np.histogram(run_values, bins=edges, weights=run_weights)[0] for run_values, run_weights in
              zip(values, weights)]
    if len(series) == 1:
        axes.hist(edges[:-1], bins=edges, weights=counts[0], color=BAR_COLOUR, edgecolor="white")
        return unit
    for one, run_counts in zip(series, counts):
        total = run_counts.sum()
        axes.hist(edges[:-1], bins=edges, weights=100 * run_counts / total, histtype="step", linewidth=1.6,
                  color=one.colour, label=one.named(f"{total:,.0f} {unit}"))
    return f"share of the run's {unit} (%)"


def finished_only(series):
    """The words a chart of the finished games' figures adds to its title when a run has games cut short,
    which it cannot draw: they had not ended."""
    cut = sum(len(one.run.cut_short) for one in series)
    return f", finished games only ({cut:,} cut short left out)" if cut else ""


def pieces_chart(series):
    pieces = [one.run.games.pieces for one in series]
    fewest, most = min(int(p.min()) for p in pieces), max(int(p.max()) for p in pieces)
    figure, axes = _figure()
    edges = _log_bins(fewest, most, PIECE_BINS)
    axes.set_ylabel(_histogram(axes, series, pieces, [None] * len(pieces), edges, "games"))
    for one in series:
        capped = int(np.sum(one.run.games.ended("capped")))
        if capped:
            cap = one.run.summary["max_pieces"]
            axes.axvline(cap, color=one.mark, linestyle=":",
                         label=one.named(f"cap of {cap:,} pieces: {capped:,} games"))
    axes.set_xscale("log")
    _plain_log_axis(axes.xaxis)
    if axes.get_legend_handles_labels()[0]:
        axes.legend(loc="upper left")
    axes.set_xlabel("pieces in the game (log scale)")
    title = "Pieces per game" + finished_only(series)
    axes.set_title(title, fontsize="medium" if len(title) > 40 else None)
    games = " and ".join(f"{len(p):,}" for p in pieces)
    return Chart("Pieces per game", f"Histogram of the pieces of {games} games, on a log axis, "
                 f"from {fewest} to {most}{finished_only(series)}", _png(figure))


def _curve(values):
    """The step curve in percent from 0 pieces, where every game is still going."""
    return np.concatenate([[100.0], 100 * values])


def censoring_marks(curve):
    """The piece counts at which the curve marks censored games: each where a game was censored, or, where
    more than MOST_MARKS are, MOST_MARKS of them spread evenly through their order."""
    censored = np.flatnonzero(curve.censored > 0)
    if len(censored) > MOST_MARKS:
        censored = censored[np.unique(np.linspace(0, len(censored) - 1, MOST_MARKS).round().astype(int))]
    return censored


def _marks_words(curve, marks):
    places = int(np.sum(curve.censored > 0))
    games = int(curve.censored.sum())
    if not places:
        return "no game censored"
    if len(marks) < places:
        return f"{len(marks):,} ticks for the {places:,} piece counts where {games:,} games were censored"
    shown = [f"{int(pieces):,}" for pieces in curve.pieces[marks]]
    places = shown[0] if len(shown) == 1 else ", ".join(shown[:-1]) + " and " + shown[-1]
    return f"ticks where {counted(games, 'game')} {'was' if games == 1 else 'were'} censored: at {places} pieces"


def survival_chart(series):
    """Kaplan–Meier: a capped game has not ended, it is censored at the cap, where the curve stops; a tick
    on the curve marks where games were censored."""
    figure, axes = _figure()
    described = []
    longest = 0
    for one in series:
        curve = one.run.survival
        pieces = np.concatenate([[0], curve.pieces])
        longest = max(longest, int(pieces[-1]))
        axes.step(pieces, _curve(curve.survival), where="post", color=one.colour,
                  label=one.named("still going, with its 95% band"))
        axes.fill_between(pieces, _curve(curve.low), _curve(curve.high), step="post", color=one.colour,
                          alpha=BAND_ALPHA, linewidth=0)
        marks = censoring_marks(curve)
        words = _marks_words(curve, marks)
        if len(marks):
            thinned = "" if len(marks) == int(np.sum(curve.censored > 0)) else ", some of them"
            axes.plot(curve.pieces[marks], 100 * curve.survival[marks], linestyle="none", marker="|",
                      markersize=11, markeredgewidth=1.6, color=one.colour,
                      label=one.named(f"where games were censored{thinned}"))
        middle = median(curve)
        median_words = middle.describe(int(pieces[-1]))
        described.append(one.named(f"median: {median_words}; {words}"))
        if middle.pieces is not None:
            axes.axvline(middle.pieces, color=one.mark, linestyle="--", label=one.named(f"median: {median_words}"))
        else:
            axes.plot([], [], " ", label=one.named(f"median {median_words}"))
    axes.axhline(50, color="grey", linewidth=0.8, linestyle=":")
    axes.legend(loc="upper right", fontsize="small")
    axes.set_ylim(0, 102)
    # A little past the longest game, so that the ticks of the games censored at the cap show whole.
    axes.set_xlim(0, longest * 1.02)
    axes.set_xlabel("pieces")
    axes.set_ylabel("games still going (%)")
    axes.set_title("Survival (Kaplan–Meier)")
    return Chart("Survival", "The share of games still going after n pieces, with its 95% band; "
                 + "; ".join(described), _png(figure))


def drawn_games(count):
    """Which of count games the scatter draws: all of them up to MOST_DOTS, else every k-th, a sample as
    fair as the whole since a game's number says nothing of how it goes."""
    step = max(1, -(-count // MOST_DOTS))
    return slice(None, None, step), step


def rows_chart(series):
    figure, axes = _figure()
    count = sum(len(one.run.games) + len(one.run.cut_short) for one in series)
    dot = 14 if count <= 1000 else 5
    thinned = 1
    for one in series:
        run = one.run
        every, step = drawn_games(len(run.games) + len(run.cut_short))
        thinned = max(thinned, step)
        finished = run.games.pieces[every], run.games.rows[every], run.games.ends[every]
        kinds = [(end, finished[2] == ENDS.index(end), marker) for end, (_, marker) in END_STYLES.items()]
        for end, mask, marker in kinds + [(CUT_SHORT, None, CUT_SHORT_MARKER)]:
            if mask is None:
                pieces, rows = run.cut_short.pieces[every], run.cut_short.rows[every]
            else:
                pieces, rows = finished[0][mask], finished[1][mask]
            if not len(pieces):
                continue
            colour = CUT_SHORT_COLOUR if end == CUT_SHORT and one.alone else one.end_colour(end)
            axes.scatter(pieces, rows, s=dot, color=colour, marker=marker, alpha=0.6,
                         label=one.named(f"{end} ({len(pieces) * step:,}" + ("" if step == 1 else " or so") + ")"))
    axes.legend(loc="upper left")
    axes.set_xlabel("pieces")
    axes.set_ylabel("rows cleared")
    axes.set_title("Rows cleared per game, at the pieces each reached"
                   + ("" if thinned == 1 else f" (1 game in {thinned:,})"))
    games = " and ".join(f"{len(one.run.games) + len(one.run.cut_short):,}" for one in series)
    sample = "" if thinned == 1 else f", 1 in {thinned:,} of them drawn"
    return Chart("Rows cleared per game", f"Rows cleared against pieces for each of {games} games, those cut short "
                 f"at the pieces they had reached{sample}", _png(figure))


def max_name(latency):
    """"max", or "max ≥" when the longest advice fell in the last step, which has no upper bound."""
    return "max ≥" if latency.steps and latency.steps[-1][0] >= LAST_LATENCY_STEP else "max"


def _mark_name(latency, key):
    return {"median": "p50", "p99": "p99", "max": max_name(latency)}[key]


def latency_words(latency):
    return f"p50 {latency.median:.1f} µs, p99 {latency.p99:.1f} µs, {max_name(latency)} {latency.max:.1f} µs"


def latency_chart(series):
    clock = clock_of([one.run for one in series])
    latencies = [one.run.latencies[clock] for one in series]
    steps = [np.array(latency.steps, dtype=float).reshape(-1, 2) for latency in latencies]
    middles = [(step[:, 0] + 0.5) * STEP_MICROSECONDS for step in steps]
    everything = np.concatenate(middles)
    figure, axes = _figure()
    if len(everything):
        edges = _log_bins(everything.min(), everything.max(), LATENCY_BINS)
        axes.set_ylabel(_histogram(axes, series, middles, [step[:, 1] for step in steps], edges, "advices")
                        + " (log scale)")
        axes.set_xscale("log")
        axes.set_yscale("log")
        _plain_log_axis(axes.xaxis)
        for one, latency in zip(series, latencies):
            for key, style in LATENCY_MARKS if one.alone else LATENCY_MARKS[:2]:
                value = getattr(latency, key)
                axes.axvline(value, color=one.mark, linestyle=style,
                             label=one.named(f"{_mark_name(latency, key)} {value:.1f} µs"))
        axes.legend(loc="upper right", fontsize="small")
    name = CLOCK_NAMES[clock]
    axes.set_xlabel(f"{name} of an advice (µs, log scale)")
    axes.set_title(f"Advice latency, {name}")
    counts = " and ".join(f"{int(step[:, 1].sum()):,}" for step in steps)
    return Chart("Advice latency", f"Histogram of {counts} advice latencies in {name}; "
                 + "; ".join(one.named(latency_words(latency)) for one, latency in zip(series, latencies)),
                 _png(figure))


def charts(runs, labels=("",)):
    series = drawn(runs, labels)
    return [pieces_chart(series), survival_chart(series), rows_chart(series), latency_chart(series)]
