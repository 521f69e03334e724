"""A simulator run read back from its --json report, of a run or of a merge.

Every problem with the file is a BadRun with one line that says what is wrong
and where, so that the report tool can answer bad input in one line.
"""

import json
from dataclasses import dataclass


class BadRun(Exception):
    pass


GAME_KEYS = ("game", "seed", "pieces", "rows_cleared", "notices", "end")
ENDS = ("game over", "capped", "stalled")
SUMMARY_KEYS = ("seed", "max_pieces", "games_asked", "per_game", "games", "lost_games", "capped_games",
                "stalled_games", "notices", "pieces", "advices", "rows_per_game", "timing")
# The report writes one game a line, after the line that opens the run.
FIRST_GAME_LINE = 2


@dataclass
class Run:
    summary: dict  # the report's own totals and settings
    games: list  # the finished games, each a dict of GAME_KEYS
    latency_steps: list  # [step, count] pairs, a step being 100 ns of advice latency


def _is_game(entry):
    if not isinstance(entry, dict):
        return False
    if "lost" in entry:
        return isinstance(entry.get("game"), int) and isinstance(entry["lost"], str)
    return (all(isinstance(entry.get(key), int) for key in GAME_KEYS if key != "end")
            and entry.get("end") in ENDS and entry["pieces"] >= 1)


def _latency_steps(name, timing):
    steps = timing.get("advise_us", {}).get("histogram_100ns") if isinstance(timing, dict) else None
    if not isinstance(steps, list) or not all(
            isinstance(step, list) and len(step) == 2 and all(isinstance(n, int) and n >= 0 for n in step)
            for step in steps):
        raise BadRun(f"{name}: its timing has no advice latencies that can be read")
    return steps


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


def read_run(name):
    try:
        with open(name, encoding="utf-8") as file:
            text = file.read()
    except (OSError, UnicodeDecodeError) as error:
        raise BadRun(f"cannot read {name}: {getattr(error, 'strerror', None) or error}") from None
    if not text.strip():
        raise BadRun(f"{name}: is empty")
    try:
        report = json.loads(text)
    except json.JSONDecodeError as error:
        lines = text.splitlines()
        number = _bad_line(lines, error.lineno)
        line = lines[number - 1] if number <= len(lines) else ""
        raise BadRun(f"{name}: line {number} is not a game: {line[:80]}") from None
    if not isinstance(report, dict) or any(key not in report for key in SUMMARY_KEYS):
        raise BadRun(f"{name}: is not the --json report of autoplay_sim")
    entries = report["per_game"]
    for number, entry in enumerate(entries):
        if not _is_game(entry):
            raise BadRun(f"{name}: line {FIRST_GAME_LINE + number} is not a game: {json.dumps(entry)[:80]}")
    games = [entry for entry in entries if "lost" not in entry]
    if not games:
        raise BadRun(f"{name}: the run has no finished game to show")
    return Run(report, games, _latency_steps(name, report["timing"]))
