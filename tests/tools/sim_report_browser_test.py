"""The report page opened in a real browser, headless Chromium, with no network:
it loads without a request beyond the page itself, and its DOM holds four drawn
images and the summary table.

    /usr/bin/python3 tests/tools/sim_report_browser_test.py
"""

import json
import os
import sys
import tempfile
import unittest

# The modules beside it and the shared browser driver are read from source, leaving no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from devtools import Browser  # noqa: E402
from sim_report_test import FIXTURE, make_page  # noqa: E402

# No name resolves, so that nothing could be fetched even if the page asked.
OFFLINE = ["--host-resolver-rules=MAP * ~NOTFOUND"]
# What the page shows, read from its DOM once it has loaded.
READ_PAGE = """JSON.stringify({
    images: Array.from(document.images, image => ({complete: image.complete, width: image.naturalWidth,
                                                   height: image.naturalHeight, data: image.src.startsWith("data:")})),
    rows: Array.from(document.querySelectorAll("#summary tr"), row => Array.from(row.cells, cell => cell.textContent))
})"""


class PageInBrowser(unittest.TestCase):
    def test_opens_offline_with_four_images_and_the_summary_table(self):
        with tempfile.TemporaryDirectory() as directory:
            done, page = make_page(FIXTURE, directory)
            self.assertEqual(done.returncode, 0, done.stderr)
            with Browser(flags=OFFLINE) as browser:
                browser.call("Network.enable")
                browser.navigate(page.as_uri())
                self.assertTrue(browser.wait_for("document.readyState === 'complete'", 30), "the page loads")
                shown = json.loads(browser.evaluate(READ_PAGE))
                requests = [message["params"]["request"]["url"] for message in browser.events
                            if message.get("method") == "Network.requestWillBeSent"]
        self.assertEqual([url for url in requests if not url.startswith(("file:", "data:"))], [])
        self.assertEqual(len(shown["images"]), 4)
        for image in shown["images"]:
            self.assertTrue(image["complete"] and image["data"], image)
            self.assertGreater(image["width"], 100, "the browser drew the image")
            self.assertGreater(image["height"], 100, "the browser drew the image")
        table = {row[0]: row[1] for row in shown["rows"] if len(row) == 2}
        for name, value in [("seed", "1"), ("games", "12"), ("capped", "3"), ("stalled", "0"), ("notices", "0"),
                            ("95% confidence interval", "193.2 to 379.1")]:
            self.assertEqual(table.get(name), value, name)


if __name__ == "__main__":
    unittest.main()
