"""The page in every hand: the keys wherever the page has focus, full screen
and the keys legend, the touch pad and a scripted gamepad against the
headless run of the keys they send, a thumb slid over the pad, what
assistive technologies read, the page without scripts, and the players' page
without the test's hooks. How the page fits each screen is fit_checks.py's."""

import os
import re
import time

from page_support import (OPEN_BOX, REPO, SEED, box, c_text, centre_of, check, headless_digests,
                          press, replay_keys, settle)

FRAME = "document.getElementById('frame')"
SHOWN = "!%s.hidden && %s === null" % (FRAME, OPEN_BOX)
TWO_FRAMES = "new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))"
# The frame, the pad and the legend inside the viewport, with nothing to scroll.
INSIDE = """(() => {
    const page = document.documentElement;
    return ['stage', 'legend'].every((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.left >= -0.5 && box.top >= -0.5 && box.right <= page.clientWidth + 0.5 &&
            box.bottom <= page.clientHeight + 0.5;
    }) && page.scrollWidth === page.clientWidth && page.scrollHeight === page.clientHeight;
})()"""
# The README's names of the keys, as the DOM names them.
# Keys the page leaves to the browser, with no button of the touch pad: F11 is its own full screen.
BROWSER_KEYS = {"F11"}
DOM_KEYS = {"S": "s", "F": "f", "O": "o", "I": "i", "U": "u", "Y": "y", "Page Up": "PageUp",
            "Page Down": "PageDown"}
PAD_BUTTON = "document.querySelector('.pad [data-key=\"%s\"]')"
# The keys legend's key caps, a list for each of its lists, by the names a cap shortens.
LEGEND_NAMES = """Array.from(document.querySelectorAll('#legend dl'),
    (list) => Array.from(list.querySelectorAll('kbd'), (cap) => cap.title || cap.textContent))"""
# The buttons of the standard gamepad layout the checks press.
PAD = {"A": 0, "B": 1, "X": 2, "Y": 3, "left shoulder": 4, "right shoulder": 5, "Back": 8, "Start": 9,
       "D-pad up": 12, "D-pad down": 13, "D-pad left": 14, "D-pad right": 15}


def load(browser, address, settings="?clock=scripted&seed=%d" % SEED):
    browser.navigate(address + settings)
    return browser.wait_for(OPEN_BOX + " !== null", 20)


def digest(browser):
    return browser.evaluate("qxTest.frameDigest()")


def compare_with_headless(browser, linux_build, out, name, actions):
    """Each action is (what it is, what the page does, the keys and waits it amounts to in the headless run):
    the names of the actions whose frame differs from the headless run's after the same steps."""
    expected = headless_digests(linux_build, out, name, [step for _, _, steps in actions for step in steps])
    differing = [] if digest(browser) == expected[0] else ["the first frame"]
    at = 0
    for what, act, steps in actions:
        act()
        at += len(steps)
        if digest(browser) != expected[at]:
            differing.append(what)
    return differing


def advance(browser, ms):
    def act():
        browser.evaluate("qxTest.advance(%d)" % ms)
        settle(browser)
    return act


# The players' page.

def check_players_page(browser, web_build, address):
    files = ["index.html", "page.js", "qxstakko.js", os.path.join("web", "single", "index.html")]
    hooks = ("qxTest", "qxScriptedPad", "test_hooks.js")
    found = []
    for name in files:
        with open(os.path.join(web_build, name), encoding="utf-8", errors="replace") as file:
            text = file.read()
        found += ["%s in %s" % (hook, name) for hook in hooks if hook in text]
    check("the players' page and the zip's page carry none of the test's hooks", not found, ", ".join(found))
    load(browser, address + "/index.html", "")
    check("the players' page runs without them", browser.evaluate("window.qxTest === undefined && "
                                                                 "window.qxScriptedPad === undefined"))


def contrast(first, second):
    def luminance(colour):
        channels = [int(part) / 255 for part in re.findall(r"\d+", colour)[:3]]
        linear = [part / 12.92 if part <= 0.03928 else ((part + 0.055) / 1.055) ** 2.4 for part in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def check_without_scripts(browser, address):
    browser.call("Emulation.setScriptExecutionDisabled", value=True)
    try:
        browser.navigate(address + "/index.html")
        browser.wait_for("document.readyState === 'complete'")
        seen = browser.evaluate("""(() => {
            const line = document.querySelector('.middle p:not(#status)');
            const status = document.getElementById('status');
            return {line: line && line.textContent, colour: line && getComputedStyle(line).color,
                    background: getComputedStyle(document.body).backgroundColor,
                    loading: status.getClientRects().length > 0 || status.textContent !== ''};
        })()""")
    finally:
        browser.call("Emulation.setScriptExecutionDisabled", value=False)
    ratio = contrast(seen["colour"] or "", seen["background"]) if seen["line"] else 0
    check("with scripts off the page asks for them, at a contrast of 4.5:1 or more, and says nothing of loading",
          bool(seen["line"]) and "JavaScript" in seen["line"] and ratio >= 4.5 and not seen["loading"],
          "%s, %.1f:1" % (seen, ratio))


# Focus.

def page_tabs(browser):
    return len([target for target in browser.call("Target.getTargets")["targetInfos"] if target["type"] == "page"])


def keys_reach_the_game(browser, where):
    """S, F1, Page Down and Space, with the focus where it is."""
    before = digest(browser)
    press(browser, "S")
    settle(browser)
    check("S moves the piece " + where, digest(browser) != before)
    browser.evaluate("window.qxPrevented = {}; window.addEventListener('keydown', (event) => "
                     "{ window.qxPrevented[event.key] = event.defaultPrevented; }, {once: true});")
    tabs = page_tabs(browser)
    press(browser, "F1")
    shown = browser.wait_for(OPEN_BOX + " !== null") and box(browser)
    check("F1 opens the game's help box " + where + ", and no second tab",
          bool(shown) and shown["caption"] == "帮助" and page_tabs(browser) == tabs and
          browser.evaluate("window.qxPrevented.F1 === true"), "%s, %d tabs" % (shown, page_tabs(browser)))
    press(browser, "Escape")
    browser.wait_for(OPEN_BOX + " === null")
    scrollable = browser.evaluate("document.documentElement.scrollHeight > document.documentElement.clientHeight")
    browser.evaluate("window.scrollTo(0, 0)")
    press(browser, "PageDown")
    press(browser, "Space")
    settle(browser)
    check("Page Down and Space scroll nothing " + where,
          scrollable and browser.evaluate("window.scrollY") == 0, "scrollable: %s" % scrollable)


def caption_colour(browser):
    return browser.evaluate("getComputedStyle(%s.querySelector('.caption')).backgroundColor" % FRAME)


def check_focus(browser, address, out):
    """At 1280 x 480, the page made taller than the viewport, which it never is of its own, so that it can
    scroll."""
    browser.emulate(1280, 480, 1, False)
    try:
        load(browser, address)
        press(browser, "Enter")
        browser.wait_for(SHOWN)
        browser.evaluate("document.body.appendChild(Object.assign(document.createElement('div'),"
                         " {id: 'taller', style: 'height: 2000px'}))")
        settle(browser)
        browser.click(8, 8)
        check("a click on the page's background leaves the focus on the page's body",
              browser.evaluate("document.activeElement === document.body"))
        keys_reach_the_game(browser, "after a click on the background")
        # A click in the frame gives the canvas the keyboard in a task of its own, once the click's own
        # focusing is done: the Tab comes after that task.
        browser.click(*centre_of(browser, "document.getElementById('screen')"))
        browser.evaluate("new Promise((resolve) => setTimeout(resolve, 0))")
        press(browser, "Tab")
        focused = browser.evaluate("document.activeElement.tagName")
        check("a Tab from the canvas moves the focus on", focused != "CANVAS", focused)
        keys_reach_the_game(browser, "after a Tab")
        browser.evaluate("document.getElementById('taller').remove()")
    finally:
        browser.call("Emulation.clearDeviceMetricsOverride")
    check_keyboard_lost(browser, out)


def listens_for_pads(browser):
    """Whether the page listens for gamepads, which has the browser look for them all the time."""
    window = browser.call("Runtime.evaluate", expression="window")["result"]["objectId"]
    listeners = browser.call("DOMDebugger.getEventListeners", objectId=window)["listeners"]
    return any(listener["type"] == "gamepadconnected" for listener in listeners)


def check_keyboard_lost(browser, out):
    """The window blurred: the focus in a document of its own, as in another window."""
    browser.evaluate(TWO_FRAMES)
    settle(browser)
    active = caption_colour(browser)
    browser.evaluate("""new Promise((resolve) => {
        const elsewhere = document.createElement('iframe');
        elsewhere.id = 'elsewhere';
        elsewhere.style.cssText = 'position: fixed; left: -10px; width: 1px; height: 1px; border: 0';
        elsewhere.onload = resolve;
        document.body.appendChild(elsewhere);
    })""")
    browser.evaluate("document.getElementById('elsewhere').contentWindow.focus()")
    lost = browser.wait_for("%s.classList.contains('inactive')" % FRAME)
    check("when the window loses the keyboard the caption shows it, as a window not active",
          lost and caption_colour(browser) != active and
          browser.evaluate("getComputedStyle(%s.querySelector('.hint')).display !== 'none'" % FRAME),
          caption_colour(browser))
    browser.screenshot(os.path.join(out, "keyboard-lost.png"))
    listened_without = listens_for_pads(browser)
    browser.click(*centre_of(browser, "document.getElementById('screen')"))
    back = browser.wait_for("!%s.classList.contains('inactive')" % FRAME)
    check("the page listens for gamepads while it has the keyboard, and not without it, with no pad connected",
          not listened_without and listens_for_pads(browser))
    settle(browser)
    before = digest(browser)
    press(browser, "S")
    settle(browser)
    check("a click in the frame gives the keyboard back", back and caption_colour(browser) == active and
          digest(browser) != before)
    browser.evaluate("document.getElementById('elsewhere').remove()")


# The caption's fullscreen control and the keys legend.

def canvas_height(browser):
    return browser.evaluate("document.getElementById('screen').getBoundingClientRect().height")


def check_fullscreen_and_legend(browser, address):
    load(browser, address + "/index.html", "")
    press(browser, "Enter")
    browser.wait_for(SHOWN)
    control = "document.getElementById('fullscreen')"
    windowed = canvas_height(browser)
    browser.click(*centre_of(browser, control))
    entered = browser.wait_for("document.fullscreenElement !== null", 3)
    browser.evaluate(TWO_FRAMES)
    fitted = browser.wait_for(INSIDE, 3)
    named = browser.evaluate(control + ".title")
    check("the caption's control plays in full screen, the frame fitted to it and the keyboard with the game",
          entered and fitted and named == "退出全屏 · Leave fullscreen" and
          browser.evaluate("document.activeElement.id") == "screen", "%s, %s, %s" % (entered, fitted, named))
    browser.click(*centre_of(browser, control))
    check("a second click leaves full screen", browser.wait_for("document.fullscreenElement === null", 3))
    # The legend is clicked where it stands once the frame is fitted to the window again.
    browser.wait_for(INSIDE, 3)
    browser.evaluate(TWO_FRAMES)
    legend = "document.getElementById('legend')"
    folded = browser.evaluate("!%s.open" % legend)
    browser.click(*centre_of(browser, "document.querySelector('#legend summary')"))
    opened = browser.wait_for(legend + ".open", 3)
    browser.evaluate(TWO_FRAMES)
    room_made = browser.wait_for(INSIDE, 3) and canvas_height(browser) < windowed - 20
    load(browser, address + "/index.html", "")
    press(browser, "Enter")
    browser.wait_for(SHOWN)
    still_open = browser.evaluate(legend + ".open")
    check("the keys legend is folded under the frame where opening it would cost the game; a click opens it,"
          " the frame making room for it, and it stays open at the next visit",
          folded and opened and room_made and still_open, "folded at first: %s, opened by the click: %s, room made:"
          " %s, open at the next visit: %s" % (folded, opened, room_made, still_open))
    # The next checks meet the page as a player new to it would.
    browser.call("Storage.clearDataForOrigin", origin=address, storageTypes="local_storage")
    shown = browser.evaluate(LEGEND_NAMES)
    keys, buttons = readme_names()
    check("the keys legend names every key and, apart, every gamepad button of the README's key table, and the"
          " keys of its table of the keys in a replay, in their order", shown == [keys, buttons, replay_keys()],
          "%s against %s" % (shown, [keys, buttons, replay_keys()]))


# Touch.

def readme_names():
    """The keys and the gamepad's buttons of the README's key table, as it names them, row by row."""
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as file:
        section = file.read().split("\n## Keys\n", 1)[1].split("\n## ", 1)[0]
    keys, buttons = [], []
    for line in section.splitlines():
        cells = [cell.strip() for cell in line.split("|")]
        if len(cells) == 5 and cells[1] not in ("Key", "---"):
            keys += cells[1].split(" / ")
            buttons += cells[2].split(" / ") if cells[2] else []
    return keys, buttons


def readme_keys():
    """The keys of the README's key table that the page plays, by the DOM's names."""
    return [DOM_KEYS.get(key, key) for key in readme_names()[0] if key not in BROWSER_KEYS]


def tap(browser, element):
    def act():
        browser.tap(*centre_of(browser, element))
        settle(browser)
    return act


def tap_help_and_ok(browser):
    def act():
        tap(browser, PAD_BUTTON % "F1")()
        browser.wait_for(OPEN_BOX + " !== null")
        tap(browser, OPEN_BOX + ".querySelector('.ok')")()
        browser.wait_for(OPEN_BOX + " === null")
        settle(browser)
    return act


def hold(browser, element):
    def act():
        browser.touch_down(*centre_of(browser, element))
        settle(browser)
    return act


def let_go(browser):
    def act():
        browser.touch_up()
        settle(browser)
    return act


def two_fingers(browser, element):
    """Two fingers down on element, one after the other."""
    def act():
        x, y = centre_of(browser, element)
        first, second = {"x": x, "y": y, "id": 1}, {"x": x + 4, "y": y + 4, "id": 2}
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[first])
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[first, second])
        settle(browser)
    return act


def lift_one(browser):
    def act():
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[{"x": 0, "y": 0, "id": 2}])
        settle(browser)
    return act


def slide(browser, element):
    """The finger down slid to the middle of element, an expression, or to a point."""
    def act():
        x, y = centre_of(browser, element) if isinstance(element, str) else element
        browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y}])
        # The browser hands a move on at its next display frame.
        browser.evaluate(TWO_FRAMES)
        settle(browser)
    return act


def dialog_names(browser):
    nodes = browser.call("Accessibility.getFullAXTree")["nodes"]
    return [node.get("name", {}).get("value") for node in nodes
            if node.get("role", {}).get("value") == "dialog" and not node.get("ignored")]


def check_touch(browser, address, linux_build, out):
    """A phone upright, the game on the scripted clock: every button of the pad, and a game to its end."""
    browser.emulate(390, 844, 3, True)
    try:
        load(browser, address)
        keys = browser.evaluate("Array.from(document.querySelectorAll('.pad button[data-key]'), (b) => b.dataset.key)")
        wanted = readme_keys()
        check("the touch pad has one button for each key of the README's key table",
              sorted(keys) == sorted(wanted), "%s against %s" % (keys, wanted))
        tap(browser, OPEN_BOX + ".querySelector('.ok')")()
        if not check("a tap on 确定 answers the help box", browser.wait_for(SHOWN)):
            return
        settle(browser)
        left = PAD_BUTTON % "s"
        right = PAD_BUTTON % "f"
        # Between the moves and the turns, on no button.
        off_the_pad = browser.evaluate("(() => { const r = document.getElementById('moves').getBoundingClientRect();"
                                       " return [r.right + 2, r.top + 2]; })()")
        differing = compare_with_headless(browser, linux_build, out, "touch", [
            ("left", tap(browser, left), ["S"]),
            ("right", tap(browser, right), ["F"]),
            ("turn right", tap(browser, PAD_BUTTON % "y"), ["Y"]),
            ("turn left", tap(browser, PAD_BUTTON % "u"), ["U"]),
            ("down", tap(browser, PAD_BUTTON % "o"), ["O"]),
            ("drop", tap(browser, PAD_BUTTON % "i"), ["I"]),
            ("left held", hold(browser, left), ["S"]),
            ("300 ms held: the first repeat", advance(browser, 300), ["wait:300", "S"]),
            ("100 ms more: the next", advance(browser, 100), ["wait:100", "S"]),
            ("let go", let_go(browser), []),
            ("300 ms after: no repeat", advance(browser, 300), ["wait:300"]),
            ("left held again", hold(browser, left), ["S"]),
            ("slid onto right: right now", slide(browser, right), ["F"]),
            ("300 ms on right: its first repeat", advance(browser, 300), ["wait:300", "F"]),
            ("slid off every button", slide(browser, off_the_pad), []),
            ("300 ms off them: no repeat", advance(browser, 300), ["wait:300"]),
            ("slid back onto right", slide(browser, right), ["F"]),
            ("let go of it", let_go(browser), []),
            ("300 ms after: none", advance(browser, 300), ["wait:300"]),
            ("left held by two fingers", two_fingers(browser, left), ["S"]),
            ("one lifted", lift_one(browser), []),
            ("300 ms: the other holds it", advance(browser, 300), ["wait:300", "S"]),
            ("the other lifted", let_go(browser), []),
            ("300 ms after them: none", advance(browser, 300), ["wait:300"]),
            ("pause", tap(browser, PAD_BUTTON % "Pause"), ["Pause"]),
            ("paused 300 ms", advance(browser, 300), ["wait:300"]),
            ("resume", tap(browser, PAD_BUTTON % "Pause"), ["Pause"]),
            ("add a row", tap(browser, PAD_BUTTON % "Insert"), ["Insert"]),
            ("remove a row", tap(browser, PAD_BUTTON % "Delete"), ["Delete"]),
            ("slower", tap(browser, PAD_BUTTON % "PageUp"), ["PageUp"]),
            ("faster", tap(browser, PAD_BUTTON % "PageDown"), ["PageDown"]),
            ("one automatic move", tap(browser, PAD_BUTTON % "F4"), ["F4"]),
            ("automatic play", tap(browser, PAD_BUTTON % "F3"), ["F3"]),
            ("500 ms of it", advance(browser, 500), ["wait:500"]),
            ("automatic play off", tap(browser, PAD_BUTTON % "F3"), ["F3"]),
            ("help, then 确定", tap_help_and_ok(browser), ["F1"]),
            ("new game", tap(browser, PAD_BUTTON % "F2"), ["F2"]),
        ])
        check("each tap on the pad, a move held, one slid onto another and off every button, and one held by two"
              " fingers, changes the game as its keys do in the headless run", not differing,
              "differing after: " + ", ".join(differing))
        check("taps neither zoom, nor select, nor scroll", browser.evaluate(
            "visualViewport.scale === 1 && window.scrollY === 0 && getSelection().toString() === '' && "
            "getComputedStyle(document.getElementById('moves')).touchAction === 'none'"))
        play_to_the_end(browser, out)
    finally:
        browser.emulate(1024, 768, 1, False)
        browser.call("Emulation.clearDeviceMetricsOverride")


def play_to_the_end(browser, out):
    drop = PAD_BUTTON % "i"
    for _ in range(100):
        if browser.evaluate(OPEN_BOX + " !== null"):
            break
        tap(browser, drop)()
    shown = box(browser)
    expected = c_text("game/game_over_text.h", "gameOverText").decode("gbk")
    check("drops tapped one after another end the game", bool(shown) and shown["text"] == expected, str(shown))
    check("the game-over box, whose caption is empty, is named by its text", dialog_names(browser) == [expected],
          str(dialog_names(browser)))
    browser.screenshot(os.path.join(out, "phone-game-over.png"))
    tap(browser, OPEN_BOX + ".querySelector('.ok')")()
    check("a tap on 确定 answers it", browser.wait_for(OPEN_BOX + " === null"))
    check_page_buttons(browser)


def button_sizes(browser, selector):
    return browser.evaluate("Array.from(document.querySelectorAll('%s'), (button) => {"
                            " const r = button.getBoundingClientRect(); return [r.width, r.height]; })" % selector)


def check_page_buttons(browser):
    """The page's own question, and its buttons once the program has ended, where the pointer is coarse."""
    browser.evaluate("document.getElementById('ask').showModal()")
    asking = button_sizes(browser, "#ask button")
    browser.evaluate("document.getElementById('ask').close()")
    tap(browser, "document.getElementById('close')")()
    browser.wait_for("!document.getElementById('ended').hidden")
    ended = button_sizes(browser, "#ended button")
    check("the page's question and the buttons it offers once the game has ended are a thumb's 44 CSS pixels"
          " or more", len(asking) == 2 and len(ended) == 3 and
          all(width >= 43.5 and height >= 43.5 for width, height in asking + ended), "%s, %s" % (asking, ended))


# Gamepads.

def pad_settle(browser):
    return browser.wait_for("qxScriptedPad.changeSeen() && qxTest.settled()", 10)


def pad_press(browser, button, release=True):
    def act():
        browser.evaluate("qxScriptedPad.press(%d)" % PAD[button])
        pad_settle(browser)
        if release:
            pad_let_go(browser, button)()
    return act


def pad_let_go(browser, button):
    def act():
        browser.evaluate("qxScriptedPad.release(%d)" % PAD[button])
        pad_settle(browser)
    return act


def pad_answers_help(browser, answer):
    def act():
        pad_press(browser, "Y")()
        opened = browser.wait_for(OPEN_BOX + " !== null") and box(browser)
        pad_press(browser, answer)()
        if not (opened and opened["caption"] == "帮助" and browser.wait_for(OPEN_BOX + " === null")):
            raise AssertionError("Y opened %s, and %s did not answer it" % (opened, answer))
        settle(browser)
    return act


def pad_looks_within(browser, seconds):
    before = browser.evaluate("qxScriptedPad.looks()")
    time.sleep(seconds)
    return browser.evaluate("qxScriptedPad.looks()") - before


def check_gamepad(browser, address, linux_build, out):
    load(browser, address)
    press(browser, "Enter")
    browser.wait_for(SHOWN)
    settle(browser)
    check("without a gamepad the page never polls one", pad_looks_within(browser, 0.5) == 0 and
          browser.evaluate("qxScriptedPad.looks()") == 0)
    browser.evaluate("qxScriptedPad.connect()")
    check("with one connected it polls it", pad_looks_within(browser, 0.5) > 0)
    try:
        differing = compare_with_headless(browser, linux_build, out, "gamepad", [
            ("D-pad left", pad_press(browser, "D-pad left"), ["S"]),
            ("D-pad right", pad_press(browser, "D-pad right"), ["F"]),
            ("A", pad_press(browser, "A"), ["Y"]),
            ("B", pad_press(browser, "B"), ["U"]),
            ("D-pad down", pad_press(browser, "D-pad down"), ["O"]),
            ("D-pad up", pad_press(browser, "D-pad up"), ["I"]),
            ("D-pad left held", pad_press(browser, "D-pad left", release=False), ["S"]),
            ("300 ms held: the first repeat", advance(browser, 300), ["wait:300", "S"]),
            ("let go", pad_let_go(browser, "D-pad left"), []),
            ("300 ms after: no repeat", advance(browser, 300), ["wait:300"]),
            ("A held", pad_press(browser, "A", release=False), ["Y"]),
            ("300 ms held: no repeat", advance(browser, 300), ["wait:300"]),
            ("A let go", pad_let_go(browser, "A"), []),
            ("Start", pad_press(browser, "Start"), ["Pause"]),
            ("paused 300 ms", advance(browser, 300), ["wait:300"]),
            ("Start again", pad_press(browser, "Start"), ["Pause"]),
            ("left shoulder", pad_press(browser, "left shoulder"), ["PageUp"]),
            ("right shoulder", pad_press(browser, "right shoulder"), ["PageDown"]),
            ("X", pad_press(browser, "X"), ["F4"]),
            ("Back", pad_press(browser, "Back"), ["F3"]),
            ("500 ms of automatic play", advance(browser, 500), ["wait:500"]),
            ("Back again", pad_press(browser, "Back"), ["F3"]),
            ("Y, answered by A", pad_answers_help(browser, "A"), ["F1"]),
            ("Y, answered by Start", pad_answers_help(browser, "Start"), ["F1"]),
        ])
    except AssertionError as error:
        differing = [str(error)]
    check("each button the README names changes the game as its key does in the headless run",
          not differing, "differing after: " + ", ".join(differing))
    browser.evaluate("qxScriptedPad.disconnect()")
    time.sleep(0.1)
    check("once it is disconnected the polling stops", pad_looks_within(browser, 0.5) == 0)


# What assistive technologies read.

def check_accessibility(browser, address):
    load(browser, address)
    check("the help box is named by its caption", dialog_names(browser) == ["帮助"], str(dialog_names(browser)))
    press(browser, "Enter")
    browser.wait_for(SHOWN)
    nodes = browser.call("Accessibility.getFullAXTree")["nodes"]
    images = [node.get("name", {}).get("value", "") for node in nodes
              if node.get("role", {}).get("value") == "image" and not node.get("ignored")]
    check("the canvas is an image named after the game", any("Qx_Stakko" in name for name in images), str(images))
    buttons = [(node.get("name", {}).get("value", ""), node.get("description", {}).get("value", ""))
               for node in nodes if node.get("role", {}).get("value") == "button" and not node.get("ignored")]
    named = {name for name, _ in buttons}
    check("the caption's buttons are named by their titles, and no button is described by its name again",
          {"打开录像 · Open a replay", "保存录像 · Save the replay", "关闭 · Close"} <= named and
          not [name for name, description in buttons if description == name],
          str(buttons))
