"""The report page opened in a real browser, headless Chromium, with no network:
it loads without a request beyond the page itself, and its DOM holds four drawn
images and the summary table.

    /usr/bin/python3 tests/tools/sim_report_browser_test.py
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
from pathlib import Path

import websocket

# The test beside it is read from source, leaving no bytecode in the tree.
sys.dont_write_bytecode = True
from sim_report_test import FIXTURE, make_page  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
START_SECONDS = 30
FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--remote-debugging-port=0", "--remote-allow-origins=*",
         # No name resolves, so that nothing could be fetched even if the page asked.
         "--host-resolver-rules=MAP * ~NOTFOUND"]
# What the page shows, read from its DOM once it has loaded.
READ_PAGE = """JSON.stringify({
    images: Array.from(document.images, image => ({complete: image.complete, width: image.naturalWidth,
                                                   height: image.naturalHeight, data: image.src.startsWith("data:")})),
    rows: Array.from(document.querySelectorAll("#summary tr"), row => Array.from(row.cells, cell => cell.textContent))
})"""


class DevTools:
    """One page of a Chromium started for the test, driven over its DevTools protocol."""

    def __init__(self, profile):
        command = [CHROMIUM, *FLAGS, f"--user-data-dir={profile}", "about:blank"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        # A session of its own, so that its helper processes end with it.
        self.browser = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        port_file = Path(profile) / "DevToolsActivePort"
        deadline = time.monotonic() + START_SECONDS
        while not port_file.exists() or not port_file.read_text().strip():
            if time.monotonic() > deadline or self.browser.poll() is not None:
                raise RuntimeError(f"{CHROMIUM} did not start")
            time.sleep(0.1)
        port = port_file.read_text().split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=START_SECONDS) as answer:
            page = next(target for target in json.load(answer) if target["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=START_SECONDS)
        self.calls = 0
        self.events = []

    def call(self, method, **params):
        self.calls += 1
        self.socket.send(json.dumps({"id": self.calls, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.calls:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            self.events.append(message)

    def wait_for(self, event):
        while not any(message.get("method") == event for message in self.events):
            self.events.append(json.loads(self.socket.recv()))

    def close(self):
        try:
            # The browser may close the connection before it answers.
            self.socket.send(json.dumps({"id": self.calls + 1, "method": "Browser.close"}))
            self.browser.wait(timeout=START_SECONDS)
        finally:
            self.socket.close()
            try:
                os.killpg(self.browser.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.browser.wait()


class PageInBrowser(unittest.TestCase):
    def test_opens_offline_with_four_images_and_the_summary_table(self):
        with tempfile.TemporaryDirectory() as directory:
            done, page = make_page(FIXTURE, directory)
            self.assertEqual(done.returncode, 0, done.stderr)
            browser = DevTools(Path(directory) / "profile")
            try:
                browser.call("Network.enable")
                browser.call("Page.enable")
                browser.call("Page.navigate", url=page.as_uri())
                browser.wait_for("Page.loadEventFired")
                shown = json.loads(browser.call("Runtime.evaluate", expression=READ_PAGE,
                                                returnByValue=True)["result"]["value"])
                requests = [message["params"]["request"]["url"] for message in browser.events
                            if message.get("method") == "Network.requestWillBeSent"]
            finally:
                browser.close()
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
