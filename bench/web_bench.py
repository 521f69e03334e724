"""The page's figures in headless Chromium, served from 127.0.0.1: start, cold
and warm from the service worker's cache, weight, CPU paused, paused with a
gamepad connected (the test build's scripted pad) and in automatic play at
0 ms, recording the game's journal all the while, memory over a minute of
automatic play, the journal kept in it, and the time and memory a journal of
the largest size the page opens takes; and with the linux preset's simulator,
a game of 1,000 pieces of automatic play in the replay viewer: the seek to its
last checkpoint from the start, and from there back to its middle, and the
length of its link.
Measures, asserts nothing; prints one line a figure.
    web_bench.py WEB_BUILD [LINUX_BUILD]"""

import gzip
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser, served  # noqa: E402
from journal_support import (answer_help_box, copied_link, intercept_file_chooser, open_journal,  # noqa: E402
                             replay_ended)
from page_support import largest_journal_bytes  # noqa: E402

LOADS = 5
WORKER = "service_worker.js"
# Polled: navigator.serviceWorker.ready would wait for ever on a page that registers none.
WORKER_READY = ("navigator.serviceWorker.getRegistration()"
                ".then((registration) => (registration?.active?.state) === 'activated')")
OPEN_BOX = "document.querySelector('dialog.box[open]')"
# The moment the first box opens, on the page's clock, whose origin is the navigation's start.
RECORD_FIRST_BOX = """
new MutationObserver((changes, observer) => {
    if (document.querySelector('dialog[open]')) {
        window.qxFirstBoxAt = performance.now();
        observer.disconnect();
    }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""
# What any page costs that shows a new picture every display frame, as the game
# does in automatic play at 0 ms: a canvas of the game's size, one pixel changed a frame.
FRAME_FLOOR_PAGE = """data:text/html,<canvas id=c width=499 height=550></canvas><script>
const context = document.getElementById('c').getContext('2d');
let frame = 0;
(function next() {
    context.fillStyle = frame++ %25 2 ? 'red' : 'blue';
    context.fillRect(0, 0, 1, 1);
    requestAnimationFrame(next);
})();
</script>"""
# What any page pays that listens for gamepads: the browser then looks for them itself.
PAD_LISTENER_PAGE = "data:text/html,<script>addEventListener('gamepadconnected', () => {});</script>"
# The page polls a pad each display frame's time while it is in use, and more slowly after this long untouched.
PAD_UNTOUCHED_S = 31
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PAGE_SIZE_KIB = os.sysconf("SC_PAGE_SIZE") // 1024
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The largest journal the page opens, the program's own (replay/journal_file.h), and a line of automatic play's.
LARGEST_JOURNAL = largest_journal_bytes()
JOURNAL_LINE = "idle key S, catchup due+0\n"


def descendants(pid):
    """pid and every process under it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as file:
                    parent = int(file.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, waiting = [], [pid]
    while waiting:
        process = waiting.pop()
        found.append(process)
        waiting.extend(children.get(process, []))
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as file:
                fields = file.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / CLOCK_TICKS


def renderer(pids):
    for pid in pids:
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as file:
                if b"--type=renderer" in file.read():
                    return pid
        except OSError:
            pass
    return None


def resident_kib(pid):
    with open("/proc/%d/statm" % pid) as file:
        return int(file.read().split()[1]) * PAGE_SIZE_KIB


def memory(browser, page):
    """The renderer's resident KiB, and the page's JavaScript heap and wasm memory in KiB, garbage collected first."""
    browser.call("HeapProfiler.collectGarbage")
    heap = browser.call("Runtime.getHeapUsage")["usedSize"]
    return resident_kib(page), heap // 1024, browser.evaluate("Module.HEAPU8.length") // 1024


def cpu_percent_while(browser, action):
    pids = descendants(browser.process.pid)
    page = [renderer(pids)]
    started, before, page_before = time.monotonic(), cpu_seconds(pids), cpu_seconds(page)
    action()
    elapsed = time.monotonic() - started
    return 100 * (cpu_seconds(pids) - before) / elapsed, 100 * (cpu_seconds(page) - page_before) / elapsed


def press(browser, key, code, virtual_key):
    browser.press(key, code, virtual_key)


def keep_playing_for(browser, seconds):
    """Answers each game-over box within a second, so that the game stands still no longer."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        time.sleep(1)
        if browser.evaluate(OPEN_BOX + " !== null"):
            press(browser, "Enter", "Enter", 0x0D)


def measure_start(address):
    times = []
    for _ in range(LOADS):
        with Browser() as browser:
            browser.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_FIRST_BOX)
            browser.navigate(address)
            browser.wait_for("window.qxFirstBoxAt !== undefined", 30)
            times.append(round(browser.evaluate("window.qxFirstBoxAt")))
    print("web: start to help box: median %d ms of %d cold loads (%s ms)"
          % (statistics.median(times), LOADS, " ".join(map(str, times))))


def measure_warm_start(address):
    """Reloads, in one browser, once the service worker has cached the page."""
    with Browser() as browser:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_FIRST_BOX)
        browser.navigate(address)
        browser.wait_for(WORKER_READY, 30)
        browser.call("Network.enable")
        times = []
        for _ in range(LOADS):
            # Only the new document can then say when its box opened.
            browser.evaluate("delete window.qxFirstBoxAt")
            browser.call("Page.reload")
            browser.wait_for("window.qxFirstBoxAt !== undefined", 30)
            times.append(round(browser.evaluate("window.qxFirstBoxAt")))
        answers = [event["params"]["response"] for event in browser.events
                   if event["method"] == "Network.responseReceived"]
        from_worker = sum(1 for answer in answers if answer.get("fromServiceWorker"))
    print("web: start to help box warm, reloaded from the service worker's cache: median %d ms of %d loads"
          " (%s ms; %d of the %d answers from the worker)"
          % (statistics.median(times), LOADS, " ".join(map(str, times)), from_worker, len(answers)))


def page_files(web_build):
    """Every file the page loads: what its service worker caches, and the worker."""
    with open(os.path.join(web_build, WORKER), encoding="utf-8") as file:
        cached = json.loads(re.search(r"const cachedFiles = (\[.*\]);", file.read()).group(1))
    return cached + [WORKER]


def measure_weight(web_build):
    sizes = []
    whole = 0
    for name in page_files(web_build):
        with open(os.path.join(web_build, name), "rb") as file:
            content = file.read()
        whole += len(content)
        sizes.append((name, len(gzip.compress(content, 9))))
    print("web: weight gzipped: %d bytes (%s); %d bytes as they are" % (
        sum(size for _, size in sizes), ", ".join("%s %d" % pair for pair in sizes), whole))
    with open(os.path.join(web_build, "web", "single", "index.html"), "rb") as file:
        print("web: weight of the zip's one-file page gzipped: %d bytes" % len(gzip.compress(file.read(), 9)))


def measure_running(address, scripted_pad):
    with Browser() as browser:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=scripted_pad)
        browser.navigate(address)
        answer_help_box(browser)
        press(browser, "Pause", "Pause", 0x13)
        time.sleep(1)
        print("web: CPU while paused for 10 s: %.1f %% of a core (the page's renderer %.1f %%)"
              % cpu_percent_while(browser, lambda: time.sleep(10)))
        browser.evaluate("qxScriptedPad.connect()")
        print("web: CPU while paused, a gamepad just connected, for 10 s: %.1f %% of a core (the page's renderer"
              " %.1f %%)" % cpu_percent_while(browser, lambda: time.sleep(10)))
        time.sleep(PAD_UNTOUCHED_S - 10)
        print("web: CPU while paused, the gamepad untouched for %d s, for 10 s: %.1f %% of a core (the page's"
              " renderer %.1f %%)" % ((PAD_UNTOUCHED_S,) + cpu_percent_while(browser, lambda: time.sleep(10))))
        browser.evaluate("qxScriptedPad.disconnect()")
        press(browser, "Pause", "Pause", 0x13)
        press(browser, "F3", "F3", 0x72)
        for _ in range(10):
            press(browser, "PageDown", "PageDown", 0x22)
        time.sleep(1)
        print("web: CPU in automatic play at 0 ms for 10 s: %.1f %% of a core (the page's renderer %.1f %%)"
              % cpu_percent_while(browser, lambda: keep_playing_for(browser, 10)))
        keep_playing_for(browser, 19)
        page = renderer(descendants(browser.process.pid))
        at30 = memory(browser, page)
        keep_playing_for(browser, 30)
        at60 = memory(browser, page)
        print("web: memory after 30 s and 60 s of automatic play: renderer resident %d KiB, %d KiB;"
              " JavaScript heap in use, the game's journal in it, %d KiB, %d KiB; wasm memory %d KiB, %d KiB"
              % (at30[0], at60[0], at30[1], at60[1], at30[2], at60[2]))


def largest_journal(directory):
    """A journal of the largest size the page opens, read whole as any journal is: a corpus journal's start,
    the help box answered, then a checkpoint where the game has none, where the replay goes another way at
    once, and lines of play."""
    with open(os.path.join(REPO, "tests", "replay", "game_over_f2.journal"), encoding="ascii") as file:
        start = "".join(file.read().splitlines(keepends=True)[:11])
    path = os.path.join(directory, "largest.journal")
    with open(path, "w", encoding="ascii") as file:
        start += "check 00000000\n"
        file.write(start + JOURNAL_LINE * ((LARGEST_JOURNAL - len(start)) // len(JOURNAL_LINE)))
    return path


def measure_largest_journal(address):
    """From the open control to the page's sentence, the game under way ended first, and the wasm memory it
    leaves."""
    directory = tempfile.mkdtemp(prefix="qxstakko-bench-")
    try:
        path = largest_journal(directory)
        with Browser() as browser:
            intercept_file_chooser(browser)
            browser.navigate(address)
            answer_help_box(browser)
            started = time.monotonic()
            said = open_journal(browser, path, agree=True) and replay_ended(browser, 120)
            elapsed = time.monotonic() - started
            print("web: a journal of %d MiB opened, from the open control to the page's sentence: %.2f s; wasm"
                  " memory then %d KiB%s" % (LARGEST_JOURNAL >> 20, elapsed, browser.evaluate("Module.HEAPU8.length")
                                             // 1024, "" if said else " (the page said nothing)"))
    finally:
        shutil.rmtree(directory)


# Each time the viewer says where it stands, when, on the page's clock; and when each key went down.
VIEWER_TIMES = """(() => {
    window.qxWhere = [];
    const told = qxPage.viewerWhere;
    qxPage.viewerWhere = (state) => {
        window.qxWhere.push({at: performance.now(), checkpoint: state.checkpoint, line: state.line});
        told(state);
    };
    window.addEventListener('keydown', () => { window.qxKeyAt = performance.now(); }, true);
})()"""
VIEWER_PIECES = 1000


def seek_ms(browser, key, code, virtual_key, arrived):
    """From the key to the first time the viewer says it stands where arrived(state) holds, in ms."""
    seen = browser.evaluate("qxWhere.length")
    press(browser, key, code, virtual_key)
    browser.wait_for("qxWhere.slice(%d).some((state) => %s)" % (seen, arrived), 60)
    return browser.evaluate("qxWhere.slice(%d).find((state) => %s).at - qxKeyAt" % (seen, arrived))


def measure_viewer(address, linux_build):
    """A game the simulator records, in the viewer on the players' page, paused at its start: End to its last
    checkpoint, unshown, then Home back to the start, which restarts the program and replays it; and the
    length of the link copy link makes of it."""
    directory = tempfile.mkdtemp(prefix="qxstakko-bench-")
    try:
        path = os.path.join(directory, "auto.journal")
        subprocess.run([os.path.join(linux_build, "tools", "autoplay_sim", "autoplay_sim"), "--seed", "3", "--game",
                        "1", "--max-pieces", str(VIEWER_PIECES), "--record", path], check=True, capture_output=True)
        with Browser() as browser:
            intercept_file_chooser(browser)
            browser.navigate(address)
            answer_help_box(browser)
            browser.evaluate(VIEWER_TIMES)
            open_journal(browser, path, agree=True)
            browser.wait_for("qxWhere.length > 0", 10)
            press(browser, "Home", "Home", 0x24)
            browser.wait_for("qxWhere.length > 0 && qxWhere[qxWhere.length - 1].line < 20", 10)
            checkpoints = browser.evaluate("document.getElementById('where').textContent.match(/of (\\d+)/)[1]")
            lines = browser.evaluate("Number(document.getElementById('timeline').max)")
            ahead, back = [], []
            for _ in range(LOADS):
                ahead.append(seek_ms(browser, "End", "End", 0x23, "state.checkpoint == %s" % checkpoints))
                back.append(seek_ms(browser, "5", "Digit5", 0x35, "state.line > %d" % (lines // 2)))
                seek_ms(browser, "Home", "Home", 0x24, "state.line < 20")
            print("web: a game of %d pieces of automatic play at 0 ms (%s checkpoints) in the viewer: from the start to"
                  " its last checkpoint %.0f ms; from there back to its middle, the program restarted, %.0f ms (medians"
                  " of %d)" % (VIEWER_PIECES, checkpoints, statistics.median(ahead), statistics.median(back), LOADS))
            link = copied_link(browser)
            print("web: its link, %s#journal=...: %d characters" % (address, len(link or "")))
    finally:
        shutil.rmtree(directory)


def measure_other_page(page, what):
    """The CPU of a page that is not the game, to set the game's figures beside."""
    with Browser() as browser:
        browser.navigate(page)
        time.sleep(2)
        print("web: CPU of %s, for 10 s: %.1f %% of a core (its renderer %.1f %%)"
              % ((what,) + cpu_percent_while(browser, lambda: time.sleep(10))))


def main():
    web_build = os.path.abspath(sys.argv[1])
    linux_build = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    with open(os.path.join(web_build, "test", "scripted_pad.js"), encoding="utf-8") as file:
        scripted_pad = file.read()
    with served(web_build) as address:
        measure_start(address + "/index.html")
        measure_warm_start(address + "/index.html")
        measure_weight(web_build)
        measure_running(address + "/index.html", scripted_pad)
        measure_largest_journal(address + "/index.html")
        if linux_build and os.path.exists(os.path.join(linux_build, "tools", "autoplay_sim", "autoplay_sim")):
            measure_viewer(address + "/index.html", linux_build)
        else:
            print("web: the viewer not measured, the linux preset's simulator is not built")
    measure_other_page(FRAME_FLOOR_PAGE, "a page with a new picture every display frame")
    measure_other_page(PAD_LISTENER_PAGE, "an empty page that listens for gamepads")


if __name__ == "__main__":
    main()
