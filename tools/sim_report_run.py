"""A simulator run read back from its --json report, of a run, a shard or a merge.

The report is read as a stream (sim_report_json) and its games kept as columns of numbers, some 30 bytes a
game, so that the page of a merged run of millions of games fits in some hundreds of megabytes. Every
problem with the file is a BadRun with one line that says what is wrong and where, so that the report tool
can answer bad input in one line: each field is checked against sim_report_fields, each game as it is
read, and the totals against the games listed.
"""

import functools
import json
from array import array
from dataclasses import dataclass, field

import numpy as np
from sim_report_fields import CUT_SHORT_GAME, ENDS, LOST_GAME, REPORT, BadField, check, fits, game_table, shown
from sim_report_json import BadJson, read_report
from sim_report_survival import kaplan_meier_of


class BadRun(Exception):
    pass


# The two advice latencies a report may hold: one from before CPU time was timed has only the wall time.
CPU_TIME, WALL_TIME = "advise_cpu_us", "advise_us"
CLOCK_NAMES = {WALL_TIME: "wall time", CPU_TIME: "CPU time"}
# The settings the games are read by, which the report gives before them.
SETTINGS = ("seed", "max_pieces", "games_asked")
OPTIONAL_SETTINGS = ("version", "build", "shard")
CAPPED = ENDS.index("capped")


@dataclass
class Latency:
    clock: str  # "CPU time" or "wall time"
    median: float
    p99: float
    max: float
    steps: list  # [step, count] pairs, a step being 100 ns


@dataclass
class Games:
    """Games of one kind as columns, one value a game in the order of the report: pieces, rows cleared,
    notices, the end as an index of sim_report_fields.ENDS, the game's own seed."""
    pieces: np.ndarray
    rows: np.ndarray
    notices: np.ndarray
    ends: np.ndarray
    seeds: np.ndarray

    def __len__(self):
        return len(self.pieces)

    def ended(self, end):
        """Which games ended so, as a mask."""
        return self.ends == ENDS.index(end)


class _Columns:
    """Games gathered as they are read, in typed arrays of 8, 4 and 1 bytes a value."""

    def __init__(self):
        self.pieces, self.rows, self.notices = array("q"), array("q"), array("q")
        self.ends, self.seeds = array("b"), array("I")

    def add(self, entry, end):
        self.pieces.append(entry["pieces"])
        self.rows.append(entry["rows_cleared"])
        self.notices.append(entry["notices"])
        self.ends.append(end)
        self.seeds.append(entry["seed"])

    def games(self):
        return Games(*(np.frombuffer(column, dtype=dtype) if len(column) else np.zeros(0, dtype=dtype)
                       for column, dtype in ((self.pieces, np.int64), (self.rows, np.int64),
                                             (self.notices, np.int64), (self.ends, np.int8),
                                             (self.seeds, np.uint32))))


@dataclass
class Run:
    name: str  # the file it was read from
    summary: dict  # the report's own totals and settings; per_game is the number of games it lists
    games: Games  # the finished games
    cut_short: Games  # the games the run's interruption stopped, their pieces those they had reached
    latencies: dict = field(default_factory=dict)  # WALL_TIME and, when the report has it, CPU_TIME
    first_game: int = 0  # the number of the first game listed

    def observations(self):
        """(pieces, ended) of each game played: a capped game has not ended, it is censored at the cap, and
        one cut short at the pieces it had reached. A game lost or not played is not among them: how far it
        got is not known."""
        return (np.concatenate([self.games.pieces, self.cut_short.pieces]),
                np.concatenate([self.games.ends != CAPPED, np.zeros(len(self.cut_short), dtype=bool)]))

    @functools.cached_property
    def survival(self):
        return kaplan_meier_of(*self.observations())


def clock_of(runs):
    """The latency to show of runs: the search's own CPU time where every one has it, else the wall time."""
    return CPU_TIME if all(CPU_TIME in run.latencies for run in runs) else WALL_TIME


def _games_of_run(report):
    """The game numbers the run may hold; None for a game played alone, which may be any."""
    shard = report.get("shard")
    if shard:
        return range(shard["index"], shard["run_games"], shard["count"])
    return None if report["games_asked"] == 1 else range(report["games_asked"])


def _check_shard(report):
    shard = report.get("shard")
    if not shard:
        return
    if shard["index"] >= shard["count"]:
        raise BadField(f"shard.index is {shard['index']}, not below shard.count {shard['count']}")
    holds = len(range(shard["index"], shard["run_games"], shard["count"]))
    if report["games_asked"] != holds:
        raise BadField(f"games_asked is {report['games_asked']}, but shard {shard['index']}/{shard['count']} "
                       f"of {shard['run_games']} games holds {holds}")


class _GameReader:
    """Takes each game as it is read: checks it against the run's settings and the games before it, adds it
    to the totals and keeps its figures."""

    # Each total of the report's summary, with what it counts of a finished game.
    TOTALS = ("games", "capped_games", "stalled_games", "pieces", "notices")

    def __init__(self):
        self.report = None
        self.allowed = None
        self.finished, self.cut_short = _Columns(), _Columns()
        self.totals = dict.fromkeys(self.TOTALS, 0)
        self.lost = 0
        self.listed = 0
        self.first = 0  # the number of the first game listed
        self.last = None

    def settings(self, fields):
        """The settings, once the report has given them all: checked before any game is read."""
        settings = {key: fields[key] for key in SETTINGS + OPTIONAL_SETTINGS if key in fields}
        check(settings, {key: REPORT[key] for key in SETTINGS + OPTIONAL_SETTINGS})
        _check_shard(settings)
        self.report = settings
        self.allowed = _games_of_run(settings)

    def take(self, entry, line):
        table = game_table(entry)
        if not fits(entry, table):
            raise BadField(f"line {line} is not a game: {json.dumps(entry)[:80].rstrip()}")
        game = entry["game"]
        if self.last is not None and game <= self.last:
            raise BadField(f"line {line}: game {game} is listed twice" if game == self.last else
                           f"line {line}: game {game} comes after game {self.last}: a report lists its games "
                           f"in order")
        if self.allowed is not None and game not in self.allowed:
            raise BadField(f"line {line}: game {game} is not one of this run's")
        self.listed += 1
        self.first = game if self.last is None else self.first
        if self.listed > self.report["games_asked"]:
            raise BadField(f"line {line}: the report lists more games than games_asked "
                           f"{self.report['games_asked']}")
        self.last = game
        if table is LOST_GAME:
            self.lost += 1
            return
        cap = self.report["max_pieces"]
        if entry["pieces"] > cap:
            raise BadField(f"line {line}: game {game} has {entry['pieces']} pieces, past the cap of {cap}")
        if table is CUT_SHORT_GAME:
            self.cut_short.add(entry, -1)
            return
        if entry["end"] == "capped" and entry["pieces"] != cap:
            raise BadField(f"line {line}: game {game} is capped at {entry['pieces']} pieces, not at the cap of "
                           f"{cap}")
        self.finished.add(entry, ENDS.index(entry["end"]))
        for key, value in zip(self.TOTALS, (1, entry["end"] == "capped", entry["end"] == "stalled",
                                            entry["pieces"], entry["notices"])):
            self.totals[key] += value

    def check_totals(self, report, cut_short):
        for key, listed in [*self.totals.items(), ("interrupted_games", cut_short), ("lost_games", self.lost)]:
            if report.get(key, 0) != listed:
                raise BadField(f"{key} is {report.get(key, 0)}, but the run's game lines give {listed}")
        if cut_short and not report["interrupted"]:
            raise BadField(f"interrupted_games is {cut_short}, but the run was not interrupted")
        accounted = report["games"] + report["lost_games"] + report.get("interrupted_games", 0) + report["not_played"]
        if accounted != report["games_asked"]:
            raise BadField(f"games, lost_games, interrupted_games and not_played add up to {accounted}, not "
                           f"games_asked {report['games_asked']}")


def _check_interval(report):
    rows = report["rows_per_game"]
    low, mean, high = rows["ci95_low"], rows["mean"], rows["ci95_high"]
    if (low is None) != (high is None) or (mean is None and low is not None):
        raise BadField(f"rows_per_game is {shown(rows)}, an interval without its mean or one bound")
    if low is not None and not low <= mean <= high:
        raise BadField(f"rows_per_game.mean {mean} is not between ci95_low {low} and ci95_high {high}")


def _latency(report, key):
    latency = report["timing"][key]
    path = f"timing.{key}"
    if not latency["median"] <= latency["p99"] <= latency["max"]:
        raise BadField(f"{path} has a median {latency['median']}, p99 {latency['p99']} and max {latency['max']} "
                       f"out of order")
    steps = [step for step, _ in latency["histogram_100ns"]]
    if steps != sorted(set(steps)):
        raise BadField(f"{path}.histogram_100ns does not list its steps once each, in order")
    counted = sum(count for _, count in latency["histogram_100ns"])
    if counted != report["advices"]:
        raise BadField(f"{path}.histogram_100ns counts {counted} advices, not advices {report['advices']}")
    return Latency(CLOCK_NAMES[key], latency["median"], latency["p99"], latency["max"], latency["histogram_100ns"])


def _read(name, file):
    reader = _GameReader()
    report = read_report(file, reader.settings, reader.take, SETTINGS, OPTIONAL_SETTINGS)
    if not any(key in report for key in REPORT):
        raise BadRun(f"{name}: is not the --json report of autoplay_sim")
    if reader.report is None:
        # A report without per_game: its settings are checked with the rest, which refuses it.
        check(report, REPORT)
    check(report, {key: kind for key, kind in REPORT.items() if key != "per_game"})
    games, cut_short = reader.finished.games(), reader.cut_short.games()
    if not len(games):
        raise BadRun(f"{name}: the run has no finished game to show")
    reader.check_totals(report, len(cut_short))
    _check_interval(report)
    latencies = {key: _latency(report, key) for key in CLOCK_NAMES if key in report["timing"]}
    return Run(name, report, games, cut_short, latencies, reader.first)


def read_run(name):
    try:
        with open(name, encoding="utf-8") as file:
            return _read(name, file)
    except (OSError, UnicodeDecodeError) as error:
        raise BadRun(f"cannot read {name}: {getattr(error, 'strerror', None) or error}") from None
    except BadJson as problem:
        raise BadRun(f"{name}: {problem}") from None
    except BadField as problem:
        raise BadRun(f"{name}: {problem}") from None
