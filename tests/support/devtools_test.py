"""The browser driver against a browser that fails: one that never says where
its DevTools server listens, one that exits at once, and pages that refuse or
never answer a command. Each fails with its reason, within its deadline, and
leaves neither a process nor the profile behind.

    /usr/bin/python3 tests/support/devtools_test.py
"""

import os
import sys
import tempfile
import time
import unittest
from unittest import mock

# The driver is read from source, leaving no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

FAKE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_chromium.py")
DEADLINES = {"CHROMIUM": FAKE, "START_TIMEOUT_S": 1, "CALL_TIMEOUT_S": 1, "END_TIMEOUT_S": 1}
# The fake's mode, the error and what its message holds.
FAILURES = [
    ("silent", devtools.BrowserError, FAKE + " did not start its DevTools server within 1 s"),
    ("exits", devtools.BrowserError, FAKE + " closed its output before its DevTools server listened"
                                            " (exit status 1), its last words: fake chromium: no display"),
    ("refuses", devtools.PageError, "Page.enable: 'Page.enable' wasn't found"),
    ("mute", devtools.BrowserError, "Page.enable: no answer from %s within 1 s" % FAKE),
]


def running(pid):
    """Whether the process runs; a zombie that no reaper has collected yet has ended."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def still_running(pids):
    """The pids still running once SIGKILL has had a second to take effect: a
    killed process ends only when it next runs, which a loaded machine delays."""
    deadline = time.monotonic() + 1
    while (left := [pid for pid in pids if running(pid)]) and time.monotonic() < deadline:
        time.sleep(0.01)
    return left


class FailingBrowser(unittest.TestCase):
    def test_each_failure_raises_its_reason_and_leaves_nothing_behind(self):
        for mode, error, reason in FAILURES:
            with self.subTest(mode), tempfile.TemporaryDirectory() as directory, \
                    mock.patch.multiple(devtools, **DEADLINES):
                report = os.path.join(directory, "report")
                with self.assertRaises(error) as raised:
                    devtools.Browser(flags=["--fake-mode=" + mode, "--fake-report=" + report])
                self.assertEqual(str(raised.exception), reason)
                with open(report) as file:
                    profile, pids = file.read().splitlines()
                self.assertFalse(os.path.exists(profile), "the profile is removed")
                self.assertEqual(still_running(list(map(int, pids.split()))), [], "nothing runs")


if __name__ == "__main__":
    unittest.main()
