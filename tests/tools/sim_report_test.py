"""The report page of a simulator run: made from a fixed small run, self-contained,
with its four charts and the summary table; bad input gets one line and exit 2.

    /usr/bin/python3 tests/tools/sim_report_test.py
"""

import base64
import io
import re
import subprocess
import sys
import tempfile
import unittest
from html.parser import HTMLParser
from pathlib import Path

import matplotlib.image

ROOT = Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "sim_report.py"
FIXTURE = Path(__file__).resolve().parent / "fixtures" / "run-12-games.json"
# The modules beside it are read from source, leaving no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools"))
from sim_report_charts import median_pieces  # noqa: E402
from sim_report_run import read_run  # noqa: E402


def make_page(run_file, directory):
    page = Path(directory) / "report.html"
    done = subprocess.run([sys.executable, str(TOOL), str(run_file), "-o", str(page)], capture_output=True, text=True)
    return done, page


class PageParts(HTMLParser):
    """The images' sources, every tag that could reach outside the page, and the table's rows."""

    def __init__(self):
        super().__init__()
        self.images = []
        self.outside = []
        self.rows = []
        self.cells = None

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "img":
            self.images.append(attributes.get("src", ""))
        if tag in ("script", "link", "iframe", "object", "embed") or (
                tag != "img" and ("src" in attributes or "href" in attributes)):
            self.outside.append(tag)
        if tag == "tr":
            self.cells = []

    def handle_endtag(self, tag):
        if tag == "tr":
            self.rows.append(self.cells)
            self.cells = None

    def handle_data(self, data):
        if self.cells is not None and data.strip():
            self.cells.append(data.strip())


class ReportPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        done, page = make_page(FIXTURE, cls.directory.name)
        assert done.returncode == 0, done.stderr
        cls.html = page.read_text(encoding="utf-8")
        cls.parts = PageParts()
        cls.parts.feed(cls.html)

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
        table = {cells[0]: cells[1] for cells in self.parts.rows if len(cells) == 2}
        self.assertEqual(table["seed"], "1")
        self.assertEqual(table["games"], "12")
        self.assertEqual(table["at most"], "1,500 pieces a game")
        self.assertEqual(table["capped"], "3")
        self.assertEqual(table["stalled"], "0")
        self.assertEqual(table["notices"], "0")
        self.assertEqual(table["rows per game"], "286.2")
        self.assertEqual(table["95% confidence interval"], "193.2 to 379.1")

    def test_survival_median_is_that_of_the_games_that_ended(self):
        # Sorted, the fixture's pieces are 161 196 361 638 832 839 | 1037 ...: half have ended by 839.
        self.assertIn("median: 839 pieces", self.html)


class MedianPieces(unittest.TestCase):
    def test_capped_games_have_not_ended(self):
        run = read_run(FIXTURE)
        cases = [
            ([(100, "game over"), (200, "game over"), (300, "capped")], 200),
            ([(100, "game over"), (300, "capped"), (300, "capped")], None),
            ([(100, "game over"), (200, "game over"), (300, "capped"), (300, "capped")], 200),
            ([(50, "stalled")], 50),
        ]
        for games, median in cases:
            run.games = [{"pieces": pieces, "end": end} for pieces, end in games]
            self.assertEqual(median_pieces(run), median, games)


class BadInput(unittest.TestCase):
    def test_each_gets_one_line_and_exit_2(self):
        lines = FIXTURE.read_text(encoding="utf-8").splitlines(keepends=True)
        game_lines = [number for number, line in enumerate(lines) if line.startswith('{"game"')]
        broken = list(lines)
        broken[game_lines[2]] = '{"game": 2, "seed": 4278476930, "pieces": "many"},\n'
        torn = list(lines)
        torn[game_lines[5]] = torn[game_lines[5]][:30] + "\n"
        empty = [line for number, line in enumerate(lines) if number not in game_lines]
        cases = [
            ("missing.json", None, "sim_report: cannot read {dir}/missing.json: No such file or directory"),
            ("not-a-game.json", broken, "sim_report: {dir}/not-a-game.json: line 4 is not a game: "
                                        '{"game": 2, "seed": 4278476930, "pieces": "many"}'),
            ("torn.json", torn, "sim_report: {dir}/torn.json: line 7 is not a game: "
                                + lines[game_lines[5]][:30]),
            ("empty-run.json", empty, "sim_report: {dir}/empty-run.json: the run has no finished game to show"),
            ("empty-file.json", [], "sim_report: {dir}/empty-file.json: is empty"),
        ]
        with tempfile.TemporaryDirectory() as directory:
            for name, content, error in cases:
                run_file = Path(directory) / name
                if content is not None:
                    run_file.write_text("".join(content), encoding="utf-8")
                done, page = make_page(run_file, directory)
                self.assertEqual(done.returncode, 2, name)
                self.assertEqual(done.stderr, error.replace("{dir}", directory) + "\n")
                self.assertFalse(page.exists(), name)


if __name__ == "__main__":
    unittest.main()
