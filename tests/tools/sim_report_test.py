"""The report page of tools/sim_report.py, made from small fixed runs: self-contained, with its four
charts and its tables; a shard or an interrupted run named as such, in the charts' own titles too; the
survival estimate and its band exact against values worked out by hand, its censored games marked; two
runs compared at their common cap, censoring allowed for; the report read as a stream in any layout;
bad input answered in one line and exit 2; a failed write leaving no page.

    PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=tools /usr/bin/python3 tests/tools/sim_report_test.py
"""

import base64
import dataclasses
import gzip
import io
import json
import os
import re
import resource
import subprocess
import sys
import tempfile
import unittest
from html.parser import HTMLParser
from pathlib import Path
from unittest import mock

import matplotlib.image
import numpy as np
import sim_report_json
from sim_report_charts import MOST_MARKS, censoring_marks
from sim_report_run import BadRun, read_run
from sim_report_survival import kaplan_meier, kaplan_meier_of, log_rank, median

ROOT = Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "sim_report.py"
FIXTURES = Path(__file__).resolve().parent / "fixtures"
# Of the simulator before builds, CPU time and provenance were reported.
FIXTURE = FIXTURES / "run-12-games.json"
# Hand-made, with those fields: a merge of two shards, and an interrupted shard.
MERGED = FIXTURES / "merged-6-games.json"
INTERRUPTED = FIXTURES / "shard-1-of-4-interrupted.json"
DELETED = object()

# The survival tables of the hand-made runs, worked out by hand: pieces, at risk, ended, censored, still
# going (%), and the 95% band, S ± 1.96 SE held within 0 and 1, with SE = S·√G and G Greenwood's sum of
# ended / (at risk · (at risk − ended)).
MERGED_SURVIVAL = [
    ("3", "6", "1", "0", "83.33", "53.51", "100.00"),  # S = 5/6, G = 1/30, SE = 0.1521
    ("5", "5", "1", "0", "66.67", "28.95", "100.00"),  # S = 2/3, G = 1/30 + 1/20 = 1/12, SE = 0.1925
    ("6", "4", "1", "0", "50.00", "9.99", "90.01"),  # S = 1/2, G = 1/12 + 1/12 = 1/6, SE = 0.2041
    ("8", "3", "1", "0", "33.33", "0.00", "71.05"),  # S = 1/3, G = 1/6 + 1/6 = 1/3, SE = 0.1925
    ("10", "2", "0", "2", "33.33", "0.00", "71.05"),  # the two capped games, censored: no change
]
# Game 25, cut short at 6 pieces by the interruption, is censored there; game 29, not played, is not in it.
# Left out, game 25 would bring the median down to 4.
INTERRUPTED_SURVIVAL = [
    ("2", "7", "1", "0", "85.71", "59.79", "100.00"),  # S = 6/7, G = 1/42, SE = 0.1323
    ("4", "6", "2", "0", "57.14", "20.48", "93.80"),  # a game over and a stall: S = 4/7, G = 1/42 + 2/24, SE = 0.1870
    ("6", "4", "0", "1", "57.14", "20.48", "93.80"),  # game 25
    ("7", "3", "1", "0", "38.10", "0.00", "77.17"),  # S = 8/21, G += 1/6, SE = 0.1993
    ("10", "2", "0", "2", "38.10", "0.00", "77.17"),
]


def make_page(runs, directory, output="report.html", largest_file=None):
    """Runs the tool as a user would, from another directory and with nothing on PYTHONPATH; with
    largest_file, a write past that many bytes fails, as on a full disk."""
    page = Path(directory) / output
    environment = {key: value for key, value in os.environ.items() if key != "PYTHONPATH"}
    limit = None if largest_file is None else lambda: resource.setrlimit(resource.RLIMIT_FSIZE,
                                                                         (largest_file, largest_file))
    done = subprocess.run([sys.executable, str(TOOL), *map(str, runs), "-o", str(page)], capture_output=True,
                          text=True, cwd=directory, env=environment, preexec_fn=limit)
    return done, page


def changed(source, changes, directory, name):
    """The report of source with each field, named by its path, set to a value or DELETED; written to name."""
    report = json.loads(source.read_text(encoding="utf-8"))
    for path, value in changes.items():
        parent = report
        for key in path[:-1]:
            parent = parent[key]
        if value is DELETED:
            del parent[path[-1]]
        else:
            parent[path[-1]] = value
    run_file = Path(directory) / name
    run_file.write_text(json.dumps(report), encoding="utf-8")
    return run_file


class PageParts(HTMLParser):
    """The title, the images' sources, every tag that could reach outside the page, and each table's rows."""

    def __init__(self):
        super().__init__()
        self.title = ""
        self.images = []
        self.outside = []
        self.tables = {}
        self.rows = None
        self.cells = None
        self.in_title = False

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "img":
            self.images.append(attributes.get("src", ""))
        if tag in ("script", "link", "iframe", "object", "embed") or (
                tag != "img" and ("src" in attributes or "href" in attributes)):
            self.outside.append(tag)
        if tag == "table":
            name = attributes.get("id") or f"{attributes['class']} {attributes.get('data-run', '')}".strip()
            self.rows = self.tables.setdefault(name, [])
        if tag in ("td", "th") and self.cells is not None:
            self.cells.append("")
        self.cells = [] if tag == "tr" else self.cells
        self.in_title = tag == "title"

    def handle_endtag(self, tag):
        if tag == "tr":
            self.rows.append(self.cells)
            self.cells = None
        self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data
        elif self.cells:
            self.cells[-1] += data.strip()

    def named(self, table):
        """{section: {name: the cells after it}} of a table whose rows of one cell head its sections."""
        sections, section = {}, ""
        for cells in self.tables[table]:
            if len(cells) == 1:
                section = cells[0]
            else:
                sections.setdefault(section, {})[cells[0]] = cells[1:]
        return sections


def parts_of(page):
    parts = PageParts()
    parts.feed(page.read_text(encoding="utf-8"))
    return parts


def summary_of(parts):
    """{name: value} of the summary table of one run."""
    return {name: cells[0] for section in parts.named("summary").values() for name, cells in section.items()}


class ReportPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        done, page = make_page([FIXTURE], cls.directory.name)
        assert done.returncode == 0, done.stderr
        cls.html = page.read_text(encoding="utf-8")
        cls.parts = parts_of(page)

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def test_four_charts_inline_that_decode_as_images(self):
        self.assertEqual(len(self.parts.images), 4)
        for source in self.parts.images:
            self.assertTrue(source.startswith("data:image/png;base64,"), source[:40])
            picture = matplotlib.image.imread(io.BytesIO(base64.b64decode(source.split(",", 1)[1])), format="png")
            self.assertGreater(picture.shape[0], 100)
            self.assertGreater(picture.shape[1], 100)

    def test_nothing_comes_from_elsewhere(self):
        self.assertEqual(self.parts.outside, [])
        self.assertIsNone(re.search(r"url\(|@import|https?://", self.html))

    def test_summary_table_shows_the_runs_settings_and_figures(self):
        table = summary_of(self.parts)
        # The interval is of t with 11 degrees of freedom, worked out from the games as R's t.test does,
        # though the report, of a simulator from before, gives the normal one: 193.2 to 379.1.
        for name, value in [("seed", "1"), ("games", "12"), ("at most", "1,500 pieces a game"), ("capped", "3"),
                            ("stalled", "0"), ("notices", "0"), ("rows per game", "286.2"),
                            ("95% confidence interval", "181.8 to 390.5 (t)"), ("build", "not told"),
                            ("advice wall time", "p50 29.2 µs, p99 71.3 µs, max 8067.9 µs")]:
            self.assertEqual(table.get(name), value, name)

    def test_survival_median_is_that_of_the_games_that_ended(self):
        # Sorted, the fixture's pieces are 161 196 361 638 832 839 | 1037 ...: half have ended by 839.
        self.assertIn("median: 839 pieces", self.html)


class NewFields(unittest.TestCase):
    def test_build_host_cpu_time_and_the_shards_of_a_merge(self):
        with tempfile.TemporaryDirectory() as directory:
            done, page = make_page([MERGED], directory)
            self.assertEqual(done.returncode, 0, done.stderr)
            parts = parts_of(page)
        table = summary_of(parts)
        self.assertEqual(table["build"], "1.0.0+3f2a9c1 g++ 12.2.0")
        self.assertEqual(table["host"], "desk-1")
        self.assertEqual(table["advice CPU time"], "p50 25.1 µs, p99 30.1 µs, max 30.1 µs")
        self.assertNotIn("advice wall time", table)
        self.assertEqual(parts.tables["shards"], [
            ["file", "shard", "games", "workers", "seconds", "host", "build"],
            ["shard-0.json", "0/2", "3", "2", "0.3", "node-1", "1.0.0+3f2a9c1 g++ 12.2.0"],
            ["shard-1.json", "1/2", "3", "2", "0.3", "node-2", "1.0.0+3f2a9c1 g++ 12.2.0"],
        ])


class PartialRuns(unittest.TestCase):
    def test_a_shard_an_interrupted_run_and_lost_games_are_named_in_the_title_and_the_table(self):
        lost = {("per_game", 5): {"game": 5, "seed": 977301554, "lost": "the worker ended on signal 9"},
                ("games",): 5, ("lost_games",): 1, ("stalled_games",): 0, ("pieces",): 34, ("notices",): 0}
        game_3 = json.loads(MERGED.read_text(encoding="utf-8"))["per_game"][3]
        alone = {("per_game",): [game_3], ("games_asked",): 1, ("games",): 1, ("capped_games",): 0,
                 ("stalled_games",): 0, ("pieces",): 6, ("notices",): 0, ("timing", "shards"): DELETED}
        cases = [
            (MERGED, {}, "seed 7, 6 games, merged from 2 shards", "the whole run, merged from 2 shards", "complete"),
            (MERGED, alone, "seed 7, game 3 alone", "partial: game 3 alone", "complete"),
            (INTERRUPTED, {}, "seed 7, shard 1/4 of 30 games (8 games), interrupted: 6 of 8 games finished, "
                              "1 cut short, 1 not played", "partial: shard 1/4 of 30 games",
             "interrupted: 6 of 8 games finished, 1 cut short, 1 not played"),
            (MERGED, lost, "seed 7, 6 games, merged from 2 shards, partial: 5 of 6 games finished, 1 game lost",
             "the whole run, merged from 2 shards", "partial: 5 of 6 games finished, 1 game lost"),
            (FIXTURE, {}, "seed 1, 12 games", "the whole run", "complete"),
        ]
        with tempfile.TemporaryDirectory() as directory:
            for number, (source, changes, title, run, status) in enumerate(cases):
                done, page = make_page([changed(source, changes, directory, f"{number}.json")], directory)
                self.assertEqual(done.returncode, 0, done.stderr)
                parts = parts_of(page)
                table = summary_of(parts)
                self.assertEqual(parts.title, "Autoplay simulator: " + title)
                self.assertEqual((table["run"], table["status"]), (run, status), title)


class PartialRunsInTheCharts(unittest.TestCase):
    def test_figures_of_the_finished_games_say_so_and_the_censored_games_are_marked(self):
        with tempfile.TemporaryDirectory() as directory:
            done, page = make_page([INTERRUPTED], directory)
            self.assertEqual(done.returncode, 0, done.stderr)
            html = page.read_text(encoding="utf-8")
            parts = parts_of(page)
        self.assertIn("Histogram of the pieces of 6 games, on a log axis, from 2 to 10, finished games only (1 cut "
                      "short left out)", html)
        # Game 25 cut short at 6 pieces, and the two capped games at 10.
        self.assertIn("ticks where 3 games were censored: at 6 and 10 pieces", html)
        self.assertEqual(summary_of(parts)["rows per game"],
                         "1.7, finished games only: the 1 cut short, left out, had not ended")

    def test_many_censored_games_are_marked_by_an_even_share_of_ticks(self):
        pieces = np.arange(1, 2001)
        curve = kaplan_meier_of(pieces, pieces % 2 == 0)
        marks = censoring_marks(curve)
        self.assertEqual(len(marks), MOST_MARKS)
        self.assertEqual((curve.pieces[marks[0]], curve.pieces[marks[-1]]), (1, 1999))
        self.assertTrue(np.all(curve.censored[marks] > 0), "each tick is where a game was censored")


class Survival(unittest.TestCase):
    def test_kaplan_meier_with_censoring_before_ties_and_to_the_last_game(self):
        # 7 games: ended at 2, 3, 5, 5 and 9; censored at 3 (after the game that ended there) and 8.
        games = [(2, True), (3, False), (3, True), (5, True), (5, True), (8, False), (9, True)]
        expected = [  # pieces, at risk, ended, censored, S, band low, band high
            (2, 7, 1, 0, 6 / 7, 0.5979, 1.0),  # G = 1/42, SE = 0.1323
            (3, 6, 1, 1, 5 / 7, 0.3796, 1.0),  # G = 1/42 + 1/30, SE = 0.1707
            (5, 4, 2, 0, 5 / 14, 0.0, 0.7451),  # G += 2/8, SE = 0.1979
            (8, 2, 0, 1, 5 / 14, 0.0, 0.7451),
            (9, 1, 1, 0, 0.0, 0.0, 0.0),  # the last game ends: nothing is left to vary
        ]
        steps = kaplan_meier(games)
        self.assertEqual([(step.pieces, step.at_risk, step.ended, step.censored) for step in steps],
                         [row[:4] for row in expected])
        for step, row in zip(steps, expected):
            self.assertAlmostEqual(step.survival, row[4], places=12)
            self.assertAlmostEqual(step.low, row[5], places=4)
            self.assertAlmostEqual(step.high, row[6], places=4)
        # Half have ended at 5; the band's lower bound reaches one half at 3, its upper at 9.
        self.assertEqual(dataclasses.astuple(median(steps)), (5, 3, 9))

    def test_median_counts_capped_games_as_going_on(self):
        cases = [
            ([(100, True), (200, True), (300, False)], 200),
            ([(100, True), (300, False), (300, False)], None),
            ([(100, True), (200, True), (300, False), (300, False)], 200),  # exactly half: 3/4 · 2/3
            ([(50, True)], 50),
        ]
        for games, pieces in cases:
            self.assertEqual(median(kaplan_meier(games)).pieces, pieces, games)

    def test_the_pages_survival_tables_of_the_hand_made_runs(self):
        cases = [(MERGED, MERGED_SURVIVAL, "6 pieces (95% CI 5 to beyond 10)"),
                 (INTERRUPTED, INTERRUPTED_SURVIVAL, "7 pieces (95% CI 4 to beyond 10)")]
        with tempfile.TemporaryDirectory() as directory:
            for source, survival, middle in cases:
                done, page = make_page([source], directory)
                self.assertEqual(done.returncode, 0, done.stderr)
                parts = parts_of(page)
                self.assertEqual(parts.tables["survival"][1:], [list(row) for row in survival], source.name)
                self.assertEqual(summary_of(parts)["median pieces"], middle)

    def test_log_rank(self):
        cases = [
            ([(1, True), (2, True)], [(1, True), (2, True)], (0.0, 1.0)),
            # At 1: 1 of 4 at risk ends, in A, expected 1/2, variance 1/4; at 2: 1 of 3, expected 1/3,
            # variance 2/9. (2 − 5/6)² / (17/36) = 49/17.
            ([(1, True), (2, True)], [(3, True), (4, True)], (49 / 17, 0.0896)),
            ([(1, False)], [(2, False)], None),
        ]
        for first, second, expected in cases:
            test = log_rank(first, second)
            if expected is None:
                self.assertIsNone(test)
                continue
            self.assertAlmostEqual(test[0], expected[0], places=9)
            self.assertAlmostEqual(test[1], expected[1], places=4)


class Compare(unittest.TestCase):
    def test_two_runs_side_by_side_with_their_differences(self):
        # Game 3 lasts a piece longer and clears a row more: 7 pieces in place of 6, and with it the median.
        longer = {("per_game", 3, "pieces"): 7, ("per_game", 3, "rows_cleared"): 2, ("pieces",): 43}
        # Rows 0 1 3 1 4 2 have a variance of 13/6; with game 3's 2 in place of 1, of 2. Welch's interval
        # of the difference, as R's t.test gives it: ± 1.89 against itself (10 degrees of freedom), -1.69 to
        # +2.02 against the longer run.
        with tempfile.TemporaryDirectory() as directory:
            cases = [(MERGED, "0 of the 6 games", "+0", "+0.0 (95% CI -1.9 to +1.9, t)"),
                     (changed(MERGED, longer, directory, "longer.json"), "1 of the 6 games", "+1",
                      "+0.2 (95% CI -1.7 to +2.0, t)")]
            for second, differ, medians, rows in cases:
                done, page = make_page([MERGED, second], directory, "compare.html")
                self.assertEqual(done.returncode, 0, done.stderr)
                parts = parts_of(page)
                table = parts.named("comparison")
                self.assertEqual(len(parts.images), 4)
                self.assertEqual(parts.tables["comparison"][0], ["", "A", "B"])
                self.assertEqual(table["Settings"]["games"], ["6", "6"])
                differences = table["Differences, B − A"]
                self.assertEqual(differences["same seeds"], [f"{differ} finished in both with the same seed"])
                self.assertEqual(differences["median pieces"], [medians])
                self.assertEqual(differences["mean rows per game"], [rows])
                self.assertEqual(parts.tables["survival A"][1:], [list(row) for row in MERGED_SURVIVAL])


class CompareAtTheCommonCap(unittest.TestCase):
    def test_two_caps_are_compared_at_the_smaller_and_an_interrupted_run_by_the_restricted_mean(self):
        # B is A with a cap of 20: the games capped at 10 went on, one to 15 and one to its own cap. Seen to
        # 10, the runs are one: each restricted mean 7.0 with a standard error of 1.054093, as R's
        # survfit(..., rmean = 10) gives it, so the difference's interval is ± 1.96 √2 · 1.054093.
        further = {("max_pieces",): 20, ("per_game", 2, "pieces"): 15, ("per_game", 2, "end"): "game over",
                   ("per_game", 4, "pieces"): 20, ("capped_games",): 1, ("pieces",): 57}
        with tempfile.TemporaryDirectory() as directory:
            cases = [
                (changed(MERGED, further, directory, "cap-20.json"), {
                    "common cap": "10 pieces, A's: B's games are seen no further (its cap is 20)",
                    "censored": "A: 2 games capped at 10; B: 2 that went on past 10, censored there: none of them "
                                "had ended",
                    "mean rows per game": "not compared: B's 2 games that went on past the common cap cleared "
                                          "rows after it",
                    "restricted mean pieces": "to 10 pieces: A 7.0, B 7.0; +0.0 (95% CI -2.9 to +2.9, normal), "
                                              "p = 1",
                    "survival, log-rank test": "χ² 0.00, p = 1",
                    "same seeds": "0 of the 4 games finished in both with the same seed; 2 more reached the "
                                  "common cap in both, where their results cannot tell"}),
                (INTERRUPTED, {
                    "censored": "A: 2 games capped at 10; B: 2 games capped at 10 and 1 cut short by its "
                                "interruption, censored where they stopped: none of them had ended",
                    "mean rows per game": "not compared: B's 1 game cut short by an interruption, whose rows at "
                                          "the end are not known, would be left out, and the finished games "
                                          "alone lean short",
                    "mean pieces per game": "not compared: B's 1 game cut short by an interruption below the "
                                            "common cap would count as ended or be left out, and lean their run "
                                            "short; the restricted mean and the log-rank test allow for them"}),
            ]
            for second, expected in cases:
                done, page = make_page([MERGED, second], directory, "compare.html")
                self.assertEqual(done.returncode, 0, done.stderr)
                differences = parts_of(page).named("comparison")["Differences, B − A"]
                for name, value in expected.items():
                    self.assertEqual(differences.get(name), [value], name)


class ReadAsAStream(unittest.TestCase):
    def test_any_layout_and_any_chunk_boundary_read_the_same(self):
        whole = read_run(MERGED)
        with tempfile.TemporaryDirectory() as directory:
            indented = Path(directory) / "indented.json"
            indented.write_text(json.dumps(json.loads(MERGED.read_text(encoding="utf-8")), indent=2),
                                encoding="utf-8")
            for source, chunk in [(MERGED, 7), (MERGED, 1), (indented, 3), (indented, 1 << 20)]:
                with mock.patch.object(sim_report_json, "CHUNK", chunk):
                    run = read_run(source)
                self.assertEqual(run.summary, whole.summary, (source.name, chunk))
                for column in ("pieces", "rows", "notices", "ends", "seeds"):
                    self.assertEqual(getattr(run.games, column).tolist(), getattr(whole.games, column).tolist(),
                                     (source.name, chunk, column))

    def test_a_value_past_the_bound_is_refused_when_the_bound_is_passed(self):
        with tempfile.TemporaryDirectory() as directory:
            long = Path(directory) / "long.json"
            long.write_text('{"seed": 1, "build": "' + "x" * 5000 + '"}', encoding="utf-8")
            with mock.patch.object(sim_report_json, "LONGEST_VALUE", 1000), \
                    mock.patch.object(sim_report_json, "CHUNK", 100), self.assertRaises(BadRun) as refused:
                read_run(long)
        self.assertEqual(str(refused.exception), f"{long}: line 1 holds a value longer than any of a report (more "
                                                 f"than 1,000 characters)")


class BadInput(unittest.TestCase):
    def assert_refused(self, cases, directory):
        for run_file, error in cases:
            done, page = make_page([run_file], directory)
            self.assertEqual(done.returncode, 2, run_file.name)
            self.assertEqual(done.stderr, f"sim_report: {run_file}: {error}\n")
            self.assertFalse(page.exists(), run_file.name)

    def test_each_gets_one_line_and_exit_2(self):
        lines = FIXTURE.read_text(encoding="utf-8").splitlines(keepends=True)
        game_lines = [number for number, line in enumerate(lines) if line.startswith('{"game"')]
        broken = list(lines)
        broken[game_lines[2]] = '{"game": 2, "seed": 4278476930, "pieces": "many"},\n'
        torn = list(lines)
        torn[game_lines[5]] = torn[game_lines[5]][:30] + "\n"
        empty = [line for number, line in enumerate(lines) if number not in game_lines]
        cases = [
            ("not-a-game.json", broken, 'line 4 is not a game: {"game": 2, "seed": 4278476930, "pieces": "many"}'),
            ("torn.json", torn, "line 7 is not a game: " + lines[game_lines[5]][:30]),
            ("empty-run.json", empty, "the run has no finished game to show"),
            ("empty-file.json", [], "is empty"),
            ("list.json", ["[1, 2]\n"], "is not the --json report of autoplay_sim"),
            ("deep.json", ["[" * 100000], "is nested too deeply to be a report"),
            ("twice.json", ['{"seed": 1, "seed": 2}'], "line 1: the key 'seed' appears twice"),
            ("late.json", ['{"seed": 1, "per_game": []}'], "per_game comes before max_pieces, which a report gives "
                                                           "first"),
        ]
        with tempfile.TemporaryDirectory() as directory:
            missing = Path(directory) / "missing.json"
            done, _ = make_page([missing], directory)
            self.assertEqual((done.returncode, done.stderr),
                             (2, f"sim_report: cannot read {missing}: No such file or directory\n"))
            for name, content, _ in cases:
                (Path(directory) / name).write_text("".join(content), encoding="utf-8")
            packed = Path(directory) / "run.json.gz"
            packed.write_bytes(gzip.compress(FIXTURE.read_bytes()))
            self.assert_refused([(Path(directory) / name, error) for name, _, error in cases]
                                + [(packed, "is a gzip file: gunzip it first"),
                                   (Path("/dev/zero"), "is not the --json report of autoplay_sim")], directory)

    def test_a_field_that_does_not_hold_what_it_must(self):
        # Read in this process, for speed: the tool answers every BadRun as the test above shows.
        histogram = ("timing", "advise_cpu_us", "histogram_100ns")
        cases = [
            (MERGED, {histogram + (0,): [1]}, "timing.advise_cpu_us.histogram_100ns[0] is [1], not a [step, count] "
                                              "pair of whole numbers, the count ≥ 1"),
            (MERGED, {histogram: {}}, "timing.advise_cpu_us.histogram_100ns is {}, not a list"),
            (MERGED, {histogram: [[250, 26], [170, 12], [300, 4]]},
             "timing.advise_cpu_us.histogram_100ns does not list its steps once each, in order"),
            (MERGED, {("max_pieces",): 2**64},
             "max_pieces is 18446744073709551616, not a whole number from 1 to 9223372036854775807"),
            (MERGED, {("timing", "shards", 1, "shard"): "2/2"},
             'timing.shards[1].shard is "2/2", not a shard "K/N" with K below N'),
            (MERGED, {("timing", "shards", 0, "seconds"): -5}, "timing.shards[0].seconds is -5, not a finite number "
                                                               "≥ 0"),
            (MERGED, {("timing", "seconds"): float("nan")}, "timing.seconds is NaN, not a finite number ≥ 0"),
            (MERGED, {("timing", "workers"): DELETED}, "timing.workers is missing"),
            (MERGED, {("timing",): []}, "timing is [], not an object"),
            (MERGED, {("build",): 7}, "build is 7, not a string"),
            (MERGED, {("interrupted",): "no"}, 'interrupted is "no", not true or false'),
            (MERGED, {("seed",): -1}, "seed is -1, not a seed from 0 to 4294967295"),
            (MERGED, {("per_game", 0, "seconds"): -1},
             'line 2 is not a game: {"game": 0, "seed": 2015123991, "pieces": 3, "rows_cleared": 0, "notices": 0, "e'),
            (MERGED, {("per_game", 0, "pieces"): True},
             'line 2 is not a game: {"game": 0, "seed": 2015123991, "pieces": true, "rows_cleared": 0, "notices": 0,'),
            (MERGED, {("per_game", 2, "pieces"): 11}, "line 4: game 2 has 11 pieces, past the cap of 10"),
            (MERGED, {("per_game", 2, "pieces"): 9}, "line 4: game 2 is capped at 9 pieces, not at the cap of 10"),
            (MERGED, {("per_game", 1, "game"): 0}, "line 3: game 0 is listed twice"),
            (INTERRUPTED, {("per_game", 1, "game"): 6}, "line 3: game 6 is not one of this run's"),
            (INTERRUPTED, {("shard", "index"): 4}, "shard.index is 4, not below shard.count 4"),
            (INTERRUPTED, {("games_asked",): 9}, "games_asked is 9, but shard 1/4 of 30 games holds 8"),
            (MERGED, {("capped_games",): 1}, "capped_games is 1, but the run's game lines give 2"),
            (MERGED, {("not_played",): 1}, "games, lost_games, interrupted_games and not_played add up to 7, not "
                                           "games_asked 6"),
            (INTERRUPTED, {("interrupted_games",): 2}, "interrupted_games is 2, but the run's game lines give 1"),
            (INTERRUPTED, {("interrupted",): False}, "interrupted_games is 1, but the run was not interrupted"),
            (INTERRUPTED, {("per_game", 6, "pieces"): -1},
             'line 8 is not a game: {"game": 25, "seed": 1893370021, "pieces": -1, "rows_cleared": 1, "notices": 0,'),
            (MERGED, {("rows_per_game", "mean"): 4.0}, "rows_per_game.mean 4.0 is not between ci95_low 0.656 and "
                                                       "ci95_high 3.011"),
            (MERGED, {("timing", "advise_us", "p99"): 5000.0}, "timing.advise_us has a median 26.05, p99 5000.0 "
                                                              "and max 4100.05 out of order"),
            (MERGED, {("advices",): 41}, "timing.advise_us.histogram_100ns counts 42 advices, not advices 41"),
        ]
        with tempfile.TemporaryDirectory() as directory:
            for number, (source, changes, error) in enumerate(cases):
                run_file = changed(source, changes, directory, f"bad-{number}.json")
                with self.assertRaises(BadRun) as refused:
                    read_run(run_file)
                self.assertEqual(str(refused.exception), f"{run_file}: {error}")

    def test_more_than_two_runs(self):
        with tempfile.TemporaryDirectory() as directory:
            done, _ = make_page([FIXTURE, MERGED, INTERRUPTED], directory)
        self.assertEqual((done.returncode, done.stderr), (2, "sim_report: give one run, or two to compare, not 3\n"))

    def test_a_page_that_cannot_be_written_exits_1(self):
        with tempfile.TemporaryDirectory() as directory:
            done, page = make_page([MERGED], directory, "missing/report.html")
        self.assertEqual((done.returncode, done.stderr),
                         (1, f"sim_report: cannot write {page}: No such file or directory\n"))

    def test_a_write_that_fails_midway_leaves_no_page_and_the_last_one_whole(self):
        # The page is some hundred kilobytes: writes past 16 KiB fail, as on a full disk.
        with tempfile.TemporaryDirectory() as directory:
            for before in (None, "the page of an earlier run\n"):
                page = Path(directory) / "report.html"
                if before:
                    page.write_text(before, encoding="utf-8")
                done, _ = make_page([MERGED], directory, largest_file=16384)
                self.assertEqual((done.returncode, done.stderr),
                                 (1, f"sim_report: cannot write {page}: File too large\n"))
                self.assertEqual(page.read_text(encoding="utf-8") if page.exists() else None, before)
                self.assertEqual(sorted(os.listdir(directory)), ["report.html"] if before else [])


if __name__ == "__main__":
    unittest.main()
