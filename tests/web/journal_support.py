"""What the page's replay checks (replay_checks.py, viewer_checks.py) and the
maker of the corpus's page journals (tests/replay/make_page_journals.py)
share: a game played on the test page by keys and waits, the journal saved by
a control of the page and caught as a download, a journal opened through the
page's open control, how the page said a replay ended, a replay's link copied,
and the journal replayed on the headless layer."""

import os
import subprocess
import time

from page_support import OPEN_BOX, centre_of, press

ENDED = "!document.getElementById('ended').hidden"
ENDED_TEXT = "document.getElementById('ended-text').textContent"
ASKING = "document.getElementById('ask').open"
FINAL_FRAMES = "qxTest.finalFrames"
EVENT_S = 10


def catch_downloads(browser, directory):
    """Downloads go to directory, each file named by its guid, and are told of as events."""
    browser.call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=directory, eventsEnabled=True)


def intercept_file_chooser(browser):
    """A file chooser the page opens is told of as an event, for open_journal to answer, and not shown."""
    browser.call("Page.setInterceptFileChooserDialog", enabled=True)


def click(browser, element):
    browser.click(*centre_of(browser, element))


def next_event(browser, method, since, holds=lambda params: True):
    """The parameters of the first event of that method among those after the first `since`, for which holds
    is true; None when none comes in time."""
    deadline = time.monotonic() + EVENT_S
    while time.monotonic() < deadline:
        found = next((event["params"] for event in browser.events[since:]
                      if event["method"] == method and holds(event["params"])), None)
        if found is not None:
            return found
        time.sleep(0.02)
        browser.evaluate("0")  # the events come with an answer
    return None


def save(browser, control):
    """Clicks control and waits for the download it starts: (the name the page gave it, the file), or None."""
    seen = len(browser.events)
    click(browser, control)
    begun = next_event(browser, "Browser.downloadWillBegin", seen)
    done = begun and next_event(browser, "Browser.downloadProgress", seen,
                                lambda params: params["guid"] == begun["guid"] and params["state"] == "completed")
    return (begun["suggestedFilename"], done["filePath"]) if done else None


def play(browser, steps):
    """Each step a key name of page_support.KEYS, or wait:<ms> of the wall clock."""
    for step in steps:
        if step.startswith("wait:"):
            time.sleep(int(step[5:]) / 1000)
        else:
            press(browser, step)


def answer_help_box(browser):
    if not browser.wait_for(OPEN_BOX + " !== null", 20):
        return False
    press(browser, "Enter")
    return browser.wait_for("!document.getElementById('frame').hidden && %s === null" % OPEN_BOX)


def open_journal(browser, path, agree=None):
    """Opens the file through the page's open control, the caption's while the frame shows, else the one in
    its place; the page's file chooser is answered by DevTools (intercept_file_chooser). With agree, a game is
    under way, and the page is to ask whether to end it: agree answers; false when something did not come."""
    # What the page said last is forgotten, so that replay_ended waits for what it says of this one.
    browser.evaluate(ENDED_TEXT + " = ''")
    seen = len(browser.events)
    click(browser, "document.getElementById(document.getElementById('frame').hidden ? 'open-ended' : 'open-replay')")
    chooser = next_event(browser, "Page.fileChooserOpened", seen)
    if chooser is None:
        return False
    browser.call("DOM.setFileInputFiles", files=[path], backendNodeId=chooser["backendNodeId"])
    return agree is None or answer_asking(browser, agree)


def answer_asking(browser, agree):
    """The page asks once the program has read the journal, which for the largest takes a while."""
    if not browser.wait_for(ASKING, EVENT_S):
        return False
    click(browser, "document.querySelector('#ask button[value=%s]')" % ("replay" if agree else "''"))
    return browser.wait_for("!" + ASKING)


def replay_ended(browser, seconds=30):
    """What the page says in the frame's place once the replay of the journal opened last has ended, or
    None."""
    return browser.evaluate(ENDED_TEXT) if browser.wait_for("%s && %s !== ''" % (ENDED, ENDED_TEXT), seconds) \
        else None


def copied_link(browser):
    """Clicks the viewer's copy link, the clipboard standing in for by the page: the link it copied, or None."""
    browser.evaluate("window.qxCopied = undefined; navigator.clipboard.writeText ="
                     " (text) => { window.qxCopied = text; return Promise.resolve(); }")
    click(browser, "document.getElementById('copy-link')")
    return browser.evaluate("window.qxCopied") if browser.wait_for("window.qxCopied !== undefined", 10) else None


def final_frame(browser):
    """The test page's last run's final frame."""
    frames = browser.evaluate(FINAL_FRAMES)
    return frames[-1] if frames else None


def headless_replay(linux_build, path):
    """The journal replayed on the headless layer: (exit status, the outcome's line, the final frame)."""
    done = subprocess.run([os.path.join(linux_build, "tests/web/replay_frame"), path], capture_output=True, text=True,
                          timeout=60)
    lines = done.stdout.splitlines() + ["", ""]
    return done.returncode, lines[0] or done.stderr.strip(), lines[1]
