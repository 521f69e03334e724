"""Records the journals of tests/replay/ that the page makes, each with its
final frame beside it: short games played on the web preset's test page in
headless Chromium, on the browser's clock, by keys that DevTools sends, each
saved by the page's own save control once the game has ended. Each is
replayed on the headless layer first, and kept only if that meets every
checkpoint and ends on the page's final frame. Run again when the game's own
sources change, as the journals name the build that recorded them:
    /usr/bin/python3 tests/replay/make_page_journals.py [WEB_BUILD [LINUX_BUILD]]
        the web and linux presets' builds, build/web and build/linux by default"""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
from devtools import Browser, served  # noqa: E402
from journal_support import (ENDED, answer_help_box, catch_downloads, click, final_frame,  # noqa: E402
                             headless_replay, play, save)
from page_support import OPEN_BOX  # noqa: E402

# Name, seed, and what the player does once the help box is answered, a person's pace apart.
HAND = "wait:150"
GAMES = [
    # The help box opened mid-play, rows pushed in until the game is over, its box answered, F2 and a few
    # moves of the new game.
    ("page_box_game_over_f2", 1700000505,
     ["S", HAND, "S", HAND, "U", HAND, "I", HAND, "F", HAND, "Y", HAND, "I", HAND, "F1", "wait:600", "Enter",
      HAND, "I"] + ["Insert", "wait:50"] * 22 + ["wait:600", "Space", HAND, "F2", HAND, "F", HAND, "I", HAND]),
    # Automatic play at 0 ms a move, for two seconds.
    ("page_auto_0ms", 1700000606, ["F3", HAND] + ["PageDown", "wait:30"] * 10 + ["wait:2000", "F3", HAND, "I", HAND]),
]


def record(browser, address, seed, steps):
    """The game's journal saved once it has ended, and the page's final frame; None when the game did not
    go as scripted."""
    browser.navigate(address + "/test/index.html?seed=%d" % seed)
    if not answer_help_box(browser):
        return None
    play(browser, steps)
    if browser.evaluate(OPEN_BOX + " !== null"):
        return None
    click(browser, "document.getElementById('close')")
    if not browser.wait_for(ENDED):
        return None
    saved = save(browser, "document.getElementById('save-ended')")
    return saved and (saved[1], final_frame(browser))


def main():
    web = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "web"))
    linux = os.path.realpath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(REPO, "build", "linux"))
    downloads = tempfile.mkdtemp(prefix="qxstakko-page-journals-")
    try:
        with served(web) as address, Browser() as browser:
            catch_downloads(browser, downloads)
            for name, seed, steps in GAMES:
                recorded = record(browser, address, seed, steps)
                if recorded is None:
                    print("%s: the game on the page did not go as scripted" % name, file=sys.stderr)
                    return 1
                path, frame = recorded
                status, outcome, replayed_frame = headless_replay(linux, path)
                if status != 0 or not outcome.startswith("replayed to its end") or replayed_frame != frame:
                    print("%s: the headless layer does not replay it as the page played it: %s, %s against the"
                          " page's %s" % (name, outcome, replayed_frame, frame), file=sys.stderr)
                    return 1
                shutil.copy(path, os.path.join(HERE, name + ".journal"))
                with open(os.path.join(HERE, name + ".frame"), "w", encoding="ascii") as file:
                    file.write(frame + "\n")
                print("%s.journal: %d bytes, final frame %s" % (name, os.path.getsize(path), frame))
    finally:
        shutil.rmtree(downloads)
    return 0


if __name__ == "__main__":
    sys.exit(main())
