"""The page in headless Chromium, served from 127.0.0.1: the help box, the
picture against the layer's own surface and against the headless run of the
same key script, keys and timing, a page hidden behind another tab, the
boxes, the closing control, a wasm that fails to load, and the zip's page
opened from the disk; then the page in every hand (play_checks.py), fitted
to every screen (fit_checks.py), its replays (replay_checks.py) and their
viewer (viewer_checks.py).
    page_test.py WEB_BUILD LINUX_BUILD OUT    (OUT: screenshots and frames)"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from devtools import Browser, served  # noqa: E402
from journal_support import answer_help_box, catch_downloads, headless_replay, save  # noqa: E402
from page_support import (HEIGHT, OPEN_BOX, REPO, SEED, WIDTH, box, c_text, centre_of, check,  # noqa: E402
                          headless_digests, image_rgba, press, results, settle, zip_page)
import fit_checks  # noqa: E402
import play_checks  # noqa: E402
import replay_checks  # noqa: E402
import viewer_checks  # noqa: E402

# The same game on the fixed clock: keys while the layer's time stands, and time passing in steps.
SCRIPT = ["wait:300", "S", "S", "U", "wait:500", "I", "F", "F", "Y", "wait:1000", "O", "O", "I", "F4",
          "F4", "F4", "Insert", "Insert", "wait:700", "Delete", "Pause", "wait:400", "Pause",
          "wait:250", "I"]
# How long another tab is in front of the page.
HIDDEN_S = 12


def frame_pixels():
    """The palette pixels of the two frames, as the shared screen script lists them: (x, y, (r, g, b))."""
    with open(os.path.join(REPO, "tests/support/game_screen.sh"), encoding="utf-8") as file:
        script = file.read()
    pixels = []
    for array in ("well_frame_pixels", "preview_frame_pixels"):
        for x, y, colour in re.findall(r"\"(\d+) (\d+) ([\d,]+)\"", re.search(array + r"=\((.*?)\)", script, re.S).group(1)):
            pixels.append((int(x), int(y), tuple(int(part) for part in colour.split(","))))
    return pixels


def pixel(browser, x, y):
    return tuple(browser.evaluate("qxTest.pixel(%d, %d)" % (x, y)))


def bottom_row_squares(browser):
    """Columns of the well's bottom row that hold a square."""
    row = browser.evaluate("qxTest.row(25, 512, 300)")
    return sum(1 for column in range(12) if any(row[(column * 25 + 12) * 4 + part] for part in range(3)))


def font_of_box_text(browser):
    document = browser.call("DOM.getDocument")["root"]["nodeId"]
    node = browser.call("DOM.querySelector", nodeId=document, selector="dialog.box[open] .box-text")["nodeId"]
    fonts = browser.call("CSS.getPlatformFontsForNode", nodeId=node)["fonts"]
    return [font["familyName"] for font in fonts]


def check_page_icon(browser):
    """The page's title, and its icon pixel for pixel the program's icon file."""
    check("the page is titled Qx_Stakko", browser.evaluate("document.title") == "Qx_Stakko")
    icon = browser.evaluate("(document.querySelector('link[rel=icon]') || {}).href")
    shown = icon and image_rgba(browser, icon)
    committed = subprocess.run(["convert", os.path.join(REPO, "resources/qxstakko.ico"), "-depth", "8", "rgba:-"],
                               check=True, capture_output=True).stdout
    check("the page's icon is the program's icon, pixel for pixel", bool(shown) and bytes(shown["rgba"]) == committed)


def check_help_box_first(browser, address):
    browser.navigate(address)
    if not check("the help box comes first, as a dialog", browser.wait_for(OPEN_BOX + " !== null", 20)):
        return False
    check_page_icon(browser)
    shown = box(browser)
    check("it is captioned 帮助", shown["caption"] == "帮助", shown["caption"])
    check("its text is the help text decoded from GBK", shown["text"] == c_text("app/texts.h", "helpText").decode("gbk"),
          shown["text"])
    fonts = font_of_box_text(browser)
    check("it is drawn in a CJK font", any("WenQuanYi" in font for font in fonts), ", ".join(fonts))
    check("the game's canvas is not yet shown", browser.evaluate("document.getElementById('frame').hidden"))
    return True


def check_screen(browser, out):
    press(browser, "Enter")
    if not check("Return answers the help box and the canvas shows",
                 browser.wait_for("!document.getElementById('frame').hidden && %s === null" % OPEN_BOX)):
        return False
    size = browser.evaluate("qxTest.size()")
    check("the picture is 499 x 550", size == [WIDTH, HEIGHT], str(size))
    settle(browser)
    wrong = [(x, y, colour, pixel(browser, x, y)) for x, y, colour in frame_pixels() if pixel(browser, x, y) != colour]
    check("the frames, the well and the preview are in the palette colours", not wrong, str(wrong[:3]))
    check("the canvas equals the layer's own surface", browser.evaluate("qxTest.surfaceDifferences()") == 0)
    browser.screenshot(os.path.join(out, "2-playing.png"))
    return True


def check_keys_and_timing(browser, out):
    prevented = "window.qxPrevented = {}; window.addEventListener('keydown', (event) => " \
                "{ window.qxPrevented[event.key] = event.defaultPrevented; });"
    browser.evaluate(prevented)
    press(browser, "Pause")
    settle(browser)
    before = browser.evaluate("qxTest.frameDigest()")
    time.sleep(1.5)
    check("Pause freezes the picture", browser.evaluate("qxTest.frameDigest()") == before)
    press(browser, "F3")
    check("F3 then locks squares at the bottom", wait_for_bottom(browser))
    browser.screenshot(os.path.join(out, "3-automatic-play.png"))
    ticks = ticks_a_second(browser, 1.0)
    for _ in range(10):
        press(browser, "PageDown")
    faster = ticks_a_second(browser, 1.0)
    check("Page Down speeds automatic play", ticks and faster and faster > ticks * 1.5,
          "%s ticks a second of the layer's clock, then %s" % (ticks, faster))
    press(browser, "F1")
    shown = browser.wait_for(OPEN_BOX + " !== null") and box(browser)
    check("F1 during play opens the help box", bool(shown) and shown["caption"] == "帮助")
    browser.screenshot(os.path.join(out, "4-help-during-play.png"))
    kept = browser.evaluate("window.qxPrevented")
    check("the browser's own F1, F3 and Page Down actions never happen",
          all(kept.get(key) is True for key in ("F1", "F3", "PageDown")), str(kept))
    press(browser, "Escape")
    check("Escape answers it", browser.wait_for(OPEN_BOX + " === null"))


def wait_for_bottom(browser):
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        if bottom_row_squares(browser) > 0:
            return True
        time.sleep(0.2)
    return False


def ticks_a_second(browser, seconds):
    """Automatic play's pace over the pictures presented within seconds of the wall clock, on the layer's
    clock: a second over the median time between two pictures, each a tick's, so that a tick the loaded
    browser ran late, and those that fired as one after it, weigh nothing; None without two apart."""
    first = browser.evaluate("qxTest.presentedAt.length")
    time.sleep(seconds)
    times = browser.evaluate("qxTest.presentedAt.slice(%d)" % first)
    between = [later - earlier for earlier, later in zip(times, times[1:])]
    typical = statistics.median(between) if between else 0
    return round(1000 / typical, 1) if typical > 0 else None


def check_hidden_page(browser, address, linux_build):
    """Another tab in front for HIDDEN_S: the game waits, nothing presented and none of that time in its
    journal, which replays on the headless layer; and goes on once the page is in front again."""
    downloads = tempfile.mkdtemp(prefix="qxstakko-downloads-")
    try:
        catch_downloads(browser, downloads)
        browser.navigate(address + "?seed=%d" % SEED)
        if not check("the test page starts on the browser's clock", answer_help_box(browser)):
            return
        browser.evaluate("document.addEventListener('visibilitychange', () => {"
                         " window[document.hidden ? 'qxHiddenAt' : 'qxShownAt'] = performance.now(); })")
        time.sleep(1)
        other = browser.call("Target.createTarget", url="about:blank")["targetId"]
        hidden = browser.wait_for("document.hidden", 3)
        time.sleep(HIDDEN_S)
        browser.call("Page.bringToFront")
        browser.call("Target.closeTarget", targetId=other)
        shown = browser.wait_for("!document.hidden", 3)
        presented = browser.evaluate("qxTest.presentedAt.filter((at) => at > qxHiddenAt && at < qxShownAt).length")
        check("hidden behind another tab for %d s, the page presents nothing: the game waits" % HIDDEN_S,
              hidden and shown and presented == 0, "hidden: %s, shown again: %s, %d pictures presented meanwhile"
              % (hidden, shown, presented))
        goes_on = browser.wait_for("qxTest.presentedAt.some((at) => at > qxShownAt)", 5)
        press(browser, "F1")
        asked_at = browser.evaluate("performance.now()")
        browser.wait_for(OPEN_BOX + " !== null")
        press(browser, "Escape")
        browser.wait_for(OPEN_BOX + " === null")
        hidden_ms = browser.evaluate("qxShownAt - qxHiddenAt")
        saved = save(browser, "document.getElementById('save-replay')")
        with open(saved[1] if saved else os.devnull, encoding="ascii") as file:
            boxes = re.findall(r"^box main .* at (\d+)$", file.read(), re.MULTILINE)
        status, said, _ = headless_replay(linux_build, saved[1]) if saved else (None, "nothing saved", None)
        # The layer's clock began after the page's, so that a box opened at the page's asked_at opens on it
        # before asked_at less the time hidden.
        check("back in front the game goes on, and its journal holds none of the time hidden, and replays",
              goes_on and len(boxes) == 2 and int(boxes[1]) <= asked_at - hidden_ms + 50 and status == 0 and
              "cut short" in said, "goes on: %s, the box at %s of the layer's clock, asked %.0f ms into the page,"
              " %.0f of them hidden; %s" % (goes_on, boxes[1:], asked_at, hidden_ms, said))
    finally:
        shutil.rmtree(downloads)


def check_game_over(browser, out):
    press(browser, "F3")
    for _ in range(22):
        press(browser, "Insert")
    shown = browser.wait_for(OPEN_BOX + " !== null") and box(browser)
    expected = c_text("game/game_over_text.h", "gameOverText").decode("gbk")
    check("Insert fills the well and the game-over box opens, its caption empty",
          bool(shown) and shown == {"caption": "", "text": expected}, str(shown))
    browser.screenshot(os.path.join(out, "5-game-over.png"))
    press(browser, "Space")
    check("Space answers the game-over box", browser.wait_for(OPEN_BOX + " === null"))


def check_closing(browser, out):
    browser.click(*centre_of(browser, "document.getElementById('close')"))
    check("the close button ends the program, and the page says so",
          browser.wait_for("!document.getElementById('ended').hidden"))
    browser.screenshot(os.path.join(out, "6-ended.png"))


def check_same_game(browser, address, linux_build, out):
    expected = headless_digests(linux_build, out, "keys", SCRIPT)
    browser.navigate(address + "?clock=scripted&seed=%d" % SEED)
    browser.wait_for(OPEN_BOX + " !== null", 20)
    press(browser, "Enter")
    settle(browser)
    seen = [browser.evaluate("qxTest.frameDigest()")]
    for step in SCRIPT:
        if step.startswith("wait:"):
            browser.evaluate("qxTest.advance(%d)" % int(step[5:]))
        else:
            press(browser, step)
        settle(browser)
        seen.append(browser.evaluate("qxTest.frameDigest()"))
    first_difference = next((at for at, (a, b) in enumerate(zip(seen, expected)) if a != b), None)
    check("on the fixed clock the page's frames equal the headless run's, step by step",
          len(seen) == len(expected) and first_difference is None,
          "%d frames against %d, first difference after step %s" % (len(seen), len(expected), first_difference))


def check_no_placement(browser, address, out):
    """The well full but for one hole a row: the autoplayer's first search finds no placement."""
    browser.navigate(address + "?clock=scripted&seed=%d" % SEED)
    browser.wait_for(OPEN_BOX + " !== null", 20)
    press(browser, "Enter")
    settle(browser)
    for _ in range(20):
        press(browser, "Insert")
    press(browser, "F3")
    browser.evaluate("qxTest.advance(100)")
    shown = browser.wait_for(OPEN_BOX + " !== null") and box(browser)
    expected = {"caption": "形状", "text": "没有可放的位置"}
    check("the autoplayer's no-placement notice opens as a dialog", shown == expected, str(shown))
    browser.screenshot(os.path.join(out, "7-no-placement.png"))
    browser.click(*centre_of(browser, OPEN_BOX + ".querySelector('.ok')"))
    shown = browser.wait_for("(%s || {}).textContent !== undefined && %s.querySelector('.box-caption')"
                             ".textContent === ''" % (OPEN_BOX, OPEN_BOX)) and box(browser)
    check("a click on 确定 answers it, and the piece dropped ends the game", bool(shown) and
          shown["text"] == c_text("game/game_over_text.h", "gameOverText").decode("gbk"), str(shown))


def check_wasm_failing(browser, web_build, address_of):
    broken = tempfile.mkdtemp(prefix="qxstakko-broken-")
    try:
        for name in ("index.html", "page.js", "page.css", "qxstakko.js"):
            shutil.copy(os.path.join(web_build, name), broken)
        with open(os.path.join(broken, "qxstakko.wasm"), "wb") as file:
            file.write(b"not a wasm module")
        with served(broken) as address:
            browser.navigate(address + "/index.html")
            check("a page whose wasm fails to load shows its message",
                  browser.wait_for("document.getElementById('status').textContent.includes('failed to load or run')"))
            told = browser.evaluate("document.getElementById('status').textContent")
            logged = [argument.get("value", "") for event in browser.events
                      if event["method"] == "Runtime.consoleAPICalled" and event["params"]["type"] == "error"
                      for argument in event["params"]["args"]]
            reason = next((line for line in logged if line.startswith("Qx_Stakko: ")), None)
            check("it says what happened in one sentence, with a button to try again, and leaves the reason to"
                  " the console", told.count("。") == 1 and told.count(".") == 1 and reason is not None and
                  reason[len("Qx_Stakko: "):] not in told and
                  browser.evaluate("!document.getElementById('retry').hidden"), "%r, console: %s" % (told, logged))
    finally:
        shutil.rmtree(broken)


def check_zip(browser, web_build):
    with zip_page(web_build) as address:
        if address:
            browser.navigate(address)
            check("the zip's index.html, opened from file://, reaches the help box",
                  browser.wait_for(OPEN_BOX + " !== null", 20))


def main():
    web_build, linux_build, out = (os.path.abspath(argument) for argument in sys.argv[1:4])
    os.makedirs(out, exist_ok=True)
    with served(web_build) as address, Browser() as browser:
        browser.call("DOM.enable")
        browser.call("CSS.enable")
        test_page = address + "/test/index.html"
        if check_help_box_first(browser, test_page):
            browser.screenshot(os.path.join(out, "1-help-box.png"))
            if check_screen(browser, out):
                check_keys_and_timing(browser, out)
                check_game_over(browser, out)
                check_closing(browser, out)
        check_hidden_page(browser, test_page, linux_build)
        check_same_game(browser, test_page, linux_build, out)
        check_no_placement(browser, test_page, out)
        browser.navigate(address + "/index.html")
        check("the page itself reaches the help box", browser.wait_for(OPEN_BOX + " !== null", 20))
        check_wasm_failing(browser, web_build, address)
        check_zip(browser, web_build)
        browser.call("Accessibility.enable")
        play_checks.check_players_page(browser, web_build, address)
        play_checks.check_without_scripts(browser, address)
        play_checks.check_accessibility(browser, test_page)
        play_checks.check_focus(browser, test_page, out)
        play_checks.check_fullscreen_and_legend(browser, address)
        fit_checks.check_fit(browser, address, out)
        fit_checks.check_viewer_fit(browser, address, out)
        fit_checks.check_sentence_moves_nothing(browser, address)
        play_checks.check_touch(browser, test_page, linux_build, out)
        play_checks.check_gamepad(browser, test_page, linux_build, out)
        replay_checks.check_replays(browser, web_build, linux_build, address, out)
        viewer_checks.check_viewer(browser, linux_build, address, out)
    print("%d passed, %d failed" % (results["passed"], results["failed"]))
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
