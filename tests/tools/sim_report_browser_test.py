"""The report page opened in a real browser, headless Chromium, with no network:
it loads without a request beyond the page itself, and its DOM holds four drawn
images and the summary table; the page comparing two runs holds both runs'
survival curves.

    PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=tools:tests/support /usr/bin/python3 tests/tools/sim_report_browser_test.py
"""

import json
import tempfile
import unittest

from devtools import Browser
from sim_report_test import FIXTURE, INTERRUPTED, INTERRUPTED_SURVIVAL, MERGED, MERGED_SURVIVAL, make_page

# What the page shows, read from its DOM once it has loaded.
READ_PAGE = """JSON.stringify({
    images: Array.from(document.images, image => ({complete: image.complete, width: image.naturalWidth,
                                                   height: image.naturalHeight, data: image.src.startsWith("data:")})),
    tables: Object.fromEntries(Array.from(document.querySelectorAll("table"), table => [
        table.id || (table.className + " " + table.dataset.run).trim(),
        Array.from(table.rows, row => Array.from(row.cells, cell => cell.textContent))]))
})"""


def shown(runs):
    """What the browser shows of the page made of runs, and the addresses it asked for beyond the file."""
    with tempfile.TemporaryDirectory() as directory:
        done, page = make_page(runs, directory)
        assert done.returncode == 0, done.stderr
        with Browser() as browser:
            browser.call("Network.enable")
            browser.navigate(page.as_uri())
            assert browser.wait_for("document.readyState === 'complete'", 30), "the page loads"
            contents = json.loads(browser.evaluate(READ_PAGE))
            requests = [message["params"]["request"]["url"] for message in browser.events
                        if message.get("method") == "Network.requestWillBeSent"]
    return contents, [url for url in requests if not url.startswith(("file:", "data:"))]


class PageInBrowser(unittest.TestCase):
    def assert_four_drawn_images(self, contents):
        self.assertEqual(len(contents["images"]), 4)
        for image in contents["images"]:
            self.assertTrue(image["complete"] and image["data"], image)
            self.assertGreater(image["width"], 100, "the browser drew the image")
            self.assertGreater(image["height"], 100, "the browser drew the image")

    def test_opens_offline_with_four_images_and_the_summary_table(self):
        contents, elsewhere = shown([FIXTURE])
        self.assertEqual(elsewhere, [])
        self.assert_four_drawn_images(contents)
        table = {row[0]: row[1] for row in contents["tables"]["summary"] if len(row) == 2}
        for name, value in [("seed", "1"), ("games", "12"), ("capped", "3"), ("stalled", "0"), ("notices", "0"),
                            ("95% confidence interval", "181.8 to 390.5 (t)")]:
            self.assertEqual(table.get(name), value, name)

    def test_the_compare_page_holds_both_runs_curves(self):
        contents, elsewhere = shown([MERGED, INTERRUPTED])
        self.assertEqual(elsewhere, [])
        self.assert_four_drawn_images(contents)
        tables = contents["tables"]
        self.assertEqual(tables["survival A"][1:], [list(row) for row in MERGED_SURVIVAL])
        self.assertEqual(tables["survival B"][1:], [list(row) for row in INTERRUPTED_SURVIVAL])
        self.assertEqual(tables["comparison"][0], ["", "A", "B"])


if __name__ == "__main__":
    unittest.main()
