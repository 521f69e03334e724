"""The fields of a simulator's --json report, as tables of what each must hold.

A table maps each field's name to its kind, a nested table or a list of one;
check() walks a report down a table and answers the first field that does not
fit with one line naming it by its path, as timing.advise_us.p99.
"""

import json
import math
import re
from dataclasses import dataclass
from typing import Callable

LARGEST_SEED = 2**32 - 1
# The simulator counts in 64 bits; a larger count is no report of it, and would not fit the charts' arrays.
LARGEST_COUNT = 2**63 - 1
# Long enough to recognise a value, short enough for one line.
SHOWN_CHARACTERS = 40


class BadField(Exception):
    pass


@dataclass(frozen=True)
class Kind:
    fits: Callable[[object], bool]
    wanted: str


@dataclass(frozen=True)
class Optional:
    """A field that reports from before its time lack."""
    inner: object


@dataclass(frozen=True)
class ListOf:
    inner: object


def _is_whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _is_number(value):
    return (isinstance(value, (int, float)) and not isinstance(value, bool)) and math.isfinite(value)


def whole(low):
    return Kind(lambda value: _is_whole(value) and low <= value <= LARGEST_COUNT,
                f"a whole number from {low} to {LARGEST_COUNT}")


def one_of(*choices):
    return Kind(lambda value: value in choices, "one of " + ", ".join(f'"{choice}"' for choice in choices))


def _is_shard_name(value):
    match = isinstance(value, str) and re.fullmatch(r"(0|[1-9][0-9]*)/([1-9][0-9]*)", value)
    return bool(match) and int(match[1]) < int(match[2])


WHOLE = whole(0)
POSITIVE = whole(1)
SEED = Kind(lambda value: _is_whole(value) and 0 <= value <= LARGEST_SEED, f"a seed from 0 to {LARGEST_SEED}")
NUMBER = Kind(lambda value: _is_number(value) and value >= 0, "a finite number ≥ 0")
NUMBER_OR_NULL = Kind(lambda value: value is None or _is_number(value), "a finite number or null")
TEXT = Kind(lambda value: isinstance(value, str), "a string")
FLAG = Kind(lambda value: isinstance(value, bool), "true or false")
SHARD_NAME = Kind(_is_shard_name, 'a shard "K/N" with K below N')
STEP = Kind(lambda value: isinstance(value, list) and len(value) == 2 and all(map(_is_whole, value))
            and 0 <= value[0] <= LARGEST_COUNT and 1 <= value[1] <= LARGEST_COUNT,
            "a [step, count] pair of whole numbers, the count ≥ 1")
ANY = Kind(lambda value: True, "anything")

LATENCY = {"median": NUMBER, "p99": NUMBER, "max": NUMBER, "histogram_100ns": ListOf(STEP)}
PROVENANCE = {"file": TEXT, "shard": SHARD_NAME, "games": WHOLE, "workers": WHOLE, "seconds": NUMBER,
              "host": TEXT, "build": TEXT}
REPORT = {
    "seed": SEED, "max_pieces": POSITIVE, "games_asked": WHOLE, "version": Optional(TEXT), "build": Optional(TEXT),
    "shard": Optional({"index": WHOLE, "count": POSITIVE, "run_games": WHOLE}),
    "per_game": ListOf(ANY),
    "games": WHOLE, "lost_games": WHOLE, "interrupted_games": Optional(WHOLE), "not_played": WHOLE,
    "interrupted": FLAG, "pieces": WHOLE, "capped_games": WHOLE, "stalled_games": WHOLE, "notices": WHOLE,
    "advices": WHOLE,
    "rows_per_game": {"mean": NUMBER_OR_NULL, "ci95_low": NUMBER_OR_NULL, "ci95_high": NUMBER_OR_NULL},
    "timing": {"workers": WHOLE, "seconds": NUMBER, "pieces_per_second": NUMBER, "host": Optional(TEXT),
               "advise_us": LATENCY, "advise_cpu_us": Optional(LATENCY), "shards": Optional(ListOf(PROVENANCE))},
}
# A game line is of a finished game, of one cut short when the run was interrupted (its pieces
# those it had reached, perhaps none), or of one a worker lost.
CUT_SHORT = "interrupted"
ENDS = ("game over", "capped", "stalled")
GAME = {"game": WHOLE, "seed": SEED, "pieces": POSITIVE, "rows_cleared": WHOLE, "notices": WHOLE,
        "advices": Optional(WHOLE), "end": one_of(*ENDS), "seconds": Optional(NUMBER)}
CUT_SHORT_GAME = {**GAME, "pieces": WHOLE, "end": one_of(CUT_SHORT)}
LOST_GAME = {"game": WHOLE, "seed": SEED, "lost": TEXT}


def game_table(entry):
    """Which kind of game line entry means to be."""
    if isinstance(entry, dict) and "lost" in entry:
        return LOST_GAME
    return CUT_SHORT_GAME if isinstance(entry, dict) and entry.get("end") == CUT_SHORT else GAME


def shown(value):
    return json.dumps(value, ensure_ascii=False)[:SHOWN_CHARACTERS]


def check(value, table, path=""):
    """Raises BadField for the first field of value that table does not allow."""
    if isinstance(table, Optional):
        check(value, table.inner, path)
    elif isinstance(table, dict):
        if not isinstance(value, dict):
            raise BadField(f"{path or 'the report'} is {shown(value)}, not an object")
        for key, inner in table.items():
            where = f"{path}.{key}" if path else key
            if key in value:
                check(value[key], inner, where)
            elif not isinstance(inner, Optional):
                raise BadField(f"{where} is missing")
    elif isinstance(table, ListOf):
        if not isinstance(value, list):
            raise BadField(f"{path} is {shown(value)}, not a list")
        for number, item in enumerate(value):
            check(item, table.inner, f"{path}[{number}]")
    elif not table.fits(value):
        raise BadField(f"{path} is {shown(value)}, not {table.wanted}")


def _predicate(table):
    """A function that answers whether a value fits table, the table's walk done once."""
    if isinstance(table, Optional):
        return _predicate(table.inner)
    if isinstance(table, dict):
        fields = [(key, _predicate(inner), isinstance(inner, Optional)) for key, inner in table.items()]

        def fits_object(value):
            if not isinstance(value, dict):
                return False
            for key, test, optional in fields:
                if key in value:
                    if not test(value[key]):
                        return False
                elif not optional:
                    return False
            return True
        return fits_object
    if isinstance(table, ListOf):
        inner = _predicate(table.inner)
        return lambda value: isinstance(value, list) and all(map(inner, value))
    return table.fits


_PREDICATES = {}


def fits(value, table):
    """Whether check would take value, answered without naming what fails, as each of a report's games
    is asked."""
    predicate = _PREDICATES.get(id(table))
    if predicate is None:
        predicate = _PREDICATES[id(table)] = _predicate(table)
    return predicate(value)
