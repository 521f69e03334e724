"""A simulator run read back from its --json report, of a run, a shard or a merge.

Every problem with the file is a BadRun with one line that says what is wrong
and where, so that the report tool can answer bad input in one line: each field
is checked against sim_report_fields, and the totals against the games listed.
"""

import functools
import json
from dataclasses import dataclass, field

from sim_report_fields import CUT_SHORT_GAME, GAME, LOST_GAME, REPORT, BadField, check, fits, game_table, shown
from sim_report_survival import kaplan_meier


class BadRun(Exception):
    pass


# The report writes one game a line, after the line that opens the run.
FIRST_GAME_LINE = 2
# The two advice latencies a report may hold: one from before CPU time was timed has only the wall time.
CPU_TIME, WALL_TIME = "advise_cpu_us", "advise_us"
CLOCK_NAMES = {WALL_TIME: "wall time", CPU_TIME: "CPU time"}
# Each total of the report's summary, with what it counts of a finished game.
TOTALS = (
    ("games", lambda game: 1),
    ("capped_games", lambda game: game["end"] == "capped"),
    ("stalled_games", lambda game: game["end"] == "stalled"),
    ("pieces", lambda game: game["pieces"]),
    ("notices", lambda game: game["notices"]),
)


@dataclass
class Latency:
    clock: str  # "CPU time" or "wall time"
    median: float
    p99: float
    max: float
    steps: list  # [step, count] pairs, a step being 100 ns


@dataclass
class Run:
    name: str  # the file it was read from
    summary: dict  # the report's own totals and settings
    games: list  # the finished games, each a dict of sim_report_fields.GAME
    cut_short: list = field(default_factory=list)  # the games the run's interruption stopped, of CUT_SHORT_GAME
    latencies: dict = field(default_factory=dict)  # WALL_TIME and, when the report has it, CPU_TIME

    def observations(self):
        """(pieces, ended) for each game played: a capped game has not ended, it is censored at the cap, and
        one cut short at the pieces it had reached. A game lost or not played is not among them: how far it
        got is not known."""
        return ([(game["pieces"], game["end"] != "capped") for game in self.games]
                + [(game["pieces"], False) for game in self.cut_short])

    @functools.cached_property
    def survival(self):
        return kaplan_meier(self.observations())


def clock_of(runs):
    """The latency to show of runs: the search's own CPU time where every one has it, else the wall time."""
    return CPU_TIME if all(CPU_TIME in run.latencies for run in runs) else WALL_TIME


def _text(name):
    try:
        with open(name, encoding="utf-8") as file:
            return file.read()
    except (OSError, UnicodeDecodeError) as error:
        raise BadRun(f"cannot read {name}: {getattr(error, 'strerror', None) or error}") from None


def _bad_line(lines, reported):
    """The line that broke the report: JSON finds a torn game only on the line after it."""
    for number in range(FIRST_GAME_LINE, min(reported, len(lines)) + 1):
        if not lines[number - 1].startswith('{"game"'):
            continue
        try:
            json.loads(lines[number - 1].rstrip().rstrip(","))
        except json.JSONDecodeError:
            return number
    return reported


def _parsed(name, text):
    if not text.strip():
        raise BadRun(f"{name}: is empty")
    try:
        return json.loads(text)
    except RecursionError:
        raise BadRun(f"{name}: is nested too deeply to be a report") from None
    except json.JSONDecodeError as error:
        lines = text.splitlines()
        number = _bad_line(lines, error.lineno)
        line = lines[number - 1] if number <= len(lines) else ""
        raise BadRun(f"{name}: line {number} is not a game: {line[:80]}") from None


def _games_of_run(report):
    """The game numbers the run may hold; None for a game played alone, which may be any."""
    shard = report.get("shard")
    if shard:
        return range(shard["index"], shard["run_games"], shard["count"])
    return None if report["games_asked"] == 1 else range(report["games_asked"])


def _check_games(report):
    allowed = _games_of_run(report)
    seen = set()
    for number, entry in enumerate(report["per_game"]):
        line = FIRST_GAME_LINE + number
        table = game_table(entry)
        if not fits(entry, table):
            raise BadField(f"line {line} is not a game: {json.dumps(entry)[:80].rstrip()}")
        game = entry["game"]
        if game in seen:
            raise BadField(f"line {line}: game {game} is listed twice")
        if allowed is not None and game not in allowed:
            raise BadField(f"line {line}: game {game} is not one of this run's")
        seen.add(game)
        if table is LOST_GAME:
            continue
        if entry["pieces"] > report["max_pieces"]:
            raise BadField(f"line {line}: game {game} has {entry['pieces']} pieces, past the cap of "
                           f"{report['max_pieces']}")
        if entry["end"] == "capped" and entry["pieces"] != report["max_pieces"]:
            raise BadField(f"line {line}: game {game} is capped at {entry['pieces']} pieces, not at the cap of "
                           f"{report['max_pieces']}")


def _check_totals(report, games, cut_short, lost):
    totals = [(key, sum(count(game) for game in games)) for key, count in TOTALS]
    for key, listed in totals + [("interrupted_games", len(cut_short)), ("lost_games", len(lost))]:
        if report.get(key, 0) != listed:
            raise BadField(f"{key} is {report.get(key, 0)}, but the run's game lines give {listed}")
    if cut_short and not report["interrupted"]:
        raise BadField(f"interrupted_games is {len(cut_short)}, but the run was not interrupted")
    accounted = report["games"] + report["lost_games"] + report.get("interrupted_games", 0) + report["not_played"]
    if accounted != report["games_asked"]:
        raise BadField(f"games, lost_games, interrupted_games and not_played add up to {accounted}, not "
                       f"games_asked {report['games_asked']}")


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


def _run(name, report):
    if not isinstance(report, dict) or not any(key in report for key in REPORT):
        raise BadRun(f"{name}: is not the --json report of autoplay_sim")
    try:
        check(report, REPORT)
        _check_shard(report)
        _check_games(report)
        games, cut_short, lost = ([entry for entry in report["per_game"] if game_table(entry) is table]
                                  for table in (GAME, CUT_SHORT_GAME, LOST_GAME))
        if not games:
            raise BadRun(f"{name}: the run has no finished game to show")
        _check_totals(report, games, cut_short, lost)
        _check_interval(report)
        latencies = {key: _latency(report, key) for key in CLOCK_NAMES if key in report["timing"]}
    except BadField as problem:
        raise BadRun(f"{name}: {problem}") from None
    return Run(name, report, games, cut_short, latencies)


def read_run(name):
    return _run(name, _parsed(name, _text(name)))
