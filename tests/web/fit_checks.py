"""The page fitted to phones', tablets' and desktops' viewports, upright and
turned, touch and not, in one load, as a window resized, a phone turned or a
zoom changed: for each, the game's share of the room the pad and the legend
leave it, everything inside the viewport with nothing to scroll, the pixels
sharp by the page's rule, and where the pointer is coarse every button a
thumb's size; the same with a replay's viewer in the pad's place; full
screen; and a sentence of the page's on a phone, which moves nothing and
passes at a tap."""

import math
import os

from journal_support import intercept_file_chooser, open_journal
from page_support import OPEN_BOX, REPO, check, press

FRAME = "document.getElementById('frame')"
STATUS = "document.getElementById('status')"
SHOWN = "!%s.hidden && %s === null" % (FRAME, OPEN_BOX)
TWO_FRAMES = "new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))"
PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "screenshots",
                       "web-help-box.png")
# name, CSS pixels wide and high, device pixels a CSS pixel, touch, screenshot.
VIEWPORTS = [
    ("a phone 280 px wide", 280, 653, 3, True, "phone-280.png"),
    ("a small phone", 320, 568, 2, True, None),
    ("a phone", 360, 640, 3, True, None),
    ("that phone at 125 % zoom", 288, 512, 3.75, True, None),
    ("that phone at 150 % zoom", 240, 427, 4.5, True, None),
    ("a phone upright", 390, 844, 3, True, "phone-upright.png"),
    ("a large phone", 412, 915, 2.625, True, None),
    ("a phone turned", 844, 390, 3, True, "phone-turned.png"),
    ("a large phone turned", 915, 412, 2.625, True, None),
    ("a tablet", 768, 1024, 2, True, None),
    ("a laptop at 150 %", 1280, 650, 1.5, False, "laptop-150.png"),
    ("a laptop", 1366, 768, 1, False, None),
    ("a 1080p screen, the window maximised", 1920, 969, 1, False, None),
]
THUMB = 44
# What a window's frame keeps from the viewport's edges where the pointer is fine (screen_fit.js).
WINDOW_MARGIN = 8
# Where things stand, in CSS pixels: boxes as [left, top, right, bottom].
MEASURE = """(() => {
    const box = (element) => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const shown = (element) => element.getClientRects().length > 0;
    const page = document.documentElement;
    const canvas = document.getElementById('screen');
    const legend = document.getElementById('legend');
    const style = getComputedStyle(legend);
    return {
        canvas: box(canvas), frame: box(document.getElementById('frame')), stage: box(document.getElementById('stage')),
        legend: shown(legend) ? box(legend) : null,
        legendMargins: parseFloat(style.marginTop) + parseFloat(style.marginBottom),
        view: [page.clientWidth, page.clientHeight], scroll: [page.scrollWidth, page.scrollHeight],
        ratio: devicePixelRatio, backing: [canvas.width, canvas.height], look: getComputedStyle(canvas).imageRendering,
        picture: [qxPage.picture.width, qxPage.picture.height], pad: shown(document.getElementById('moves')),
        buttons: Array.from(document.querySelectorAll('#frame .caption button, .pad button, #viewer button,'
                                                      + ' #timeline')).filter(shown)
            .map((button) => ({name: button.getAttribute('aria-label') || button.title, box: box(button)})),
    };
})()"""
# Pixels of the page's canvas where each of the picture's is magnified, against the picture's own, on a grid:
# how many differ.
MAGNIFIED_DIFFERENCES = """(() => {
    const shown = document.getElementById('screen');
    const times = shown.width / qxPage.picture.width;
    const seen = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
    const own = qxPage.picture.getContext('2d').getImageData(0, 0, qxPage.picture.width, qxPage.picture.height).data;
    let differing = 0;
    for (let y = 3; y < qxPage.picture.height; y += 7) {
        for (let x = 3; x < qxPage.picture.width; x += 7) {
            const at = 4 * ((y * times + Math.floor(times / 2)) * shown.width + x * times + Math.floor(times / 2));
            const ownAt = 4 * (y * qxPage.picture.width + x);
            differing += [0, 1, 2].some((part) => seen[at + part] !== own[ownAt + part]) ? 1 : 0;
        }
    }
    return differing;
})()"""
FOLDED = "getComputedStyle(document.getElementById('more')).display !== 'none'"
HELP = "document.getElementById('viewer-help')"
BOX_OF = "(() => { const r = %s.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })()"
REPLAYING = "document.querySelector('#frame.replaying') !== null"
REPLAYED = os.path.join(REPO, "tests", "replay", "boxes_mid_play.journal")


def load(browser, address):
    browser.navigate(address + "/index.html")
    if not browser.wait_for(OPEN_BOX + " !== null", 20):
        return False
    press(browser, "Enter")
    return browser.wait_for(SHOWN)


def inside(box, view):
    left, top, right, bottom = box
    return left >= -0.5 and top >= -0.5 and right <= view[0] + 0.5 and bottom <= view[1] + 0.5


def width(box):
    return box[2] - box[0]


def height(box):
    return box[3] - box[1]


def room_of(seen, touch):
    """The room the game has: the viewport less the legend, and less the pad, under the frame upright and
    beside it turned, or less a window's margin all round where there is no pad."""
    legend = height(seen["legend"]) + seen["legendMargins"] if seen["legend"] else 0
    margin = 0 if touch else 2 * WINDOW_MARGIN
    room = [seen["view"][0] - margin, seen["view"][1] - margin - legend]
    if touch:
        stage, frame = seen["stage"], seen["frame"]
        if stage[3] - frame[3] > 1:
            room[1] -= stage[3] - frame[3]
        else:
            room[0] -= (frame[0] - stage[0]) + (stage[2] - frame[2])
    return room


def share_of(seen, touch):
    """The game's size against the size at which its frame would fill its room; its device pixels a pixel."""
    picture_width, picture_height = seen["picture"]
    room = room_of(seen, touch)
    chrome = [width(seen["frame"]) - width(seen["canvas"]), height(seen["frame"]) - height(seen["canvas"])]
    filling = min((room[0] - chrome[0]) / picture_width, (room[1] - chrome[1]) / picture_height)
    scale = width(seen["canvas"]) / picture_width
    return scale / filling, scale * seen["ratio"], filling * seen["ratio"]


def overflows_at(browser, css_pixels_each):
    """Whether the frame and the pad would leave the viewport with the canvas at that size; the page fits it
    again after."""
    return browser.evaluate("""(() => {
        const canvas = document.getElementById('screen');
        canvas.style.width = (%f * qxPage.picture.width) + 'px';
        canvas.style.height = (%f * qxPage.picture.height) + 'px';
        const stage = document.getElementById('stage').getBoundingClientRect();
        const page = document.documentElement;
        window.dispatchEvent(new Event('resize'));
        return stage.width > page.clientWidth + 0.01 || stage.height > page.clientHeight + 0.01;
    })()""" % (css_pixels_each, css_pixels_each))


def check_share(browser, name, seen, touch):
    share, devices, filling = share_of(seen, touch)
    whole = abs(devices - round(devices)) < 0.01 and round(devices) >= 1
    if whole:
        holds = share >= 0.79 and overflows_at(browser, (round(devices) + 1) / seen["ratio"])
        browser.wait_for("Math.abs(document.getElementById('screen').getBoundingClientRect().width - %f) < 0.01"
                         % width(seen["canvas"]))
        said = "%d device pixels a pixel, %.0f %% of its room, the next whole scale too large" % (
            round(devices), 100 * share)
    else:
        holds = share >= 0.97 and math.floor(filling) / filling < 0.81
        said = "%.2f device pixels a pixel, filling %.0f %% of its room, where no whole scale fills 80 %%" % (
            devices, 100 * share)
    check("%s: the game takes %s" % (name, said), holds, str(seen))
    return devices, whole


def check_sharp(browser, name, seen, devices, whole):
    by_nearest = whole or devices >= 3
    magnified = 1 if by_nearest else math.ceil(devices)
    backing = [side * magnified for side in seen["picture"]]
    look = "pixelated" if by_nearest else "auto"
    differing = browser.evaluate(MAGNIFIED_DIFFERENCES)
    check("%s: drawn %s" % (name, "by nearest pixels" if by_nearest else
                            "magnified %d times, brought down smoothly" % magnified),
          seen["backing"] == backing and seen["look"] == look and differing == 0,
          "%s, %s, %d pixels unlike the picture's" % (seen["backing"], seen["look"], differing))


def centre_of_element(browser, element):
    left, top, right, bottom = browser.evaluate(BOX_OF % element)
    return (left + right) / 2, (top + bottom) / 2


def thumb_sized(box):
    return width(box) >= THUMB - 0.5 and height(box) >= THUMB - 0.5


def check_touch_targets(browser, name, seen):
    """The caption's and the pad's buttons, the commands folded behind 更多 and the help box's 确定."""
    small = [button["name"] for button in seen["buttons"] if not thumb_sized(button["box"])]
    rest_fits = True
    if browser.evaluate(FOLDED):
        more = [button["box"] for button in seen["buttons"] if button["name"].startswith("更多")][0]
        browser.tap((more[0] + more[2]) / 2, (more[1] + more[3]) / 2)
        rest = browser.evaluate(MEASURE)
        unfolded = [button for button in rest["buttons"] if button not in seen["buttons"]]
        small += [button["name"] for button in unfolded if not thumb_sized(button["box"])]
        rest_fits = len(unfolded) == 5 and all(inside(button["box"], rest["view"]) for button in unfolded)
        browser.tap((more[0] + more[2]) / 2, (more[1] + more[3]) / 2)
    press(browser, "F1")
    browser.wait_for(OPEN_BOX + " !== null")
    ok = browser.evaluate("(() => { const r = %s.querySelector('.ok').getBoundingClientRect();"
                          " return [r.left, r.top, r.right, r.bottom]; })()" % OPEN_BOX)
    box = browser.evaluate("(() => { const r = %s.getBoundingClientRect();"
                           " return [r.left, r.top, r.right, r.bottom]; })()" % OPEN_BOX)
    text_cut = browser.evaluate("(() => { const text = %s.querySelector('.box-text');"
                                " return text.scrollWidth > text.clientWidth; })()" % OPEN_BOX)
    press(browser, "Escape")
    browser.wait_for(OPEN_BOX + " === null")
    if not thumb_sized(ok):
        small.append("确定")
    check("%s: every button of the caption, the pad and the help box is a thumb's %d CSS pixels or more, the"
          " commands behind 更多 too, and they and the box, its text whole, inside the viewport" % (name, THUMB),
          not small and rest_fits and inside(box, seen["view"]) and not text_cut,
          "too small: %s; the rest inside: %s; the box %s, its text cut: %s" % (small, rest_fits, box, text_cut))


def check_viewer_targets(browser, name, seen):
    """The caption's and the viewer's buttons, its timeline, and its help's close button."""
    small = [button["name"] for button in seen["buttons"] if not thumb_sized(button["box"])]
    browser.tap(*centre_of_element(browser, "document.getElementById('viewer-help-button')"))
    browser.wait_for(HELP + ".open", 3)
    close = browser.evaluate(BOX_OF % (HELP + ".querySelector('button')"))
    box = browser.evaluate(BOX_OF % HELP)
    browser.evaluate(HELP + ".close()")
    if not thumb_sized(close):
        small.append("关闭")
    check("%s: every button of the caption and the viewer, its timeline and its help's close are a thumb's %d CSS"
          " pixels or more, and the help inside the viewport" % (name, THUMB), not small and inside(box, seen["view"]),
          "too small: %s; the help %s" % (small, box))


def check_viewport(browser, name, touch, out, picture_name, replaying=False):
    seen = browser.evaluate(MEASURE)
    boxes = [seen["stage"], seen["frame"]] + ([seen["legend"]] if seen["legend"] else []) + \
        [button["box"] for button in seen["buttons"]]
    outside = [box for box in boxes if not inside(box, seen["view"])]
    pad = touch and not replaying
    check("%s: the frame, the %s and the legend inside the viewport, nothing to scroll, the pad %s" %
          (name, "viewer" if replaying else "pad", "shown" if pad else "not shown"),
          not outside and seen["scroll"] == seen["view"] and seen["pad"] == pad,
          "outside: %s, scrolled area %s of %s" % (outside, seen["scroll"], seen["view"]))
    devices, whole = check_share(browser, name, seen, touch)
    check_sharp(browser, name, seen, devices, whole)
    if touch:
        (check_viewer_targets if replaying else check_touch_targets)(browser, name, seen)
    if picture_name:
        browser.screenshot(os.path.join(out, picture_name))
    return seen


def emulate(browser, width, height, ratio, touch):
    browser.emulate(width, height, ratio, touch)
    applied = browser.wait_for("innerWidth === %d && innerHeight === %d && devicePixelRatio === %g"
                               % (width, height, ratio))
    # The page hears of a new size at the next display frame, from its resize and media query events.
    browser.evaluate(TWO_FRAMES)
    return applied


def check_fullscreen(browser, out, windowed):
    """Full screen on a 1080p screen: the game fills it as it does a window, and larger than in the window."""
    emulate(browser, 1920, 1080, 1, False)
    control = browser.evaluate("(() => { const r = document.getElementById('fullscreen').getBoundingClientRect();"
                               " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    browser.click(*control)
    entered = browser.wait_for("document.fullscreenElement !== null", 3)
    browser.evaluate(TWO_FRAMES)
    seen = check_viewport(browser, "full screen at 1920 x 1080", False, out, "fullscreen-1080p.png")
    check("full screen makes the game larger than the maximised window does",
          entered and height(seen["canvas"]) > height(windowed["canvas"]) + 50,
          "%s against %s" % (seen["canvas"], windowed["canvas"]))
    browser.evaluate("document.exitFullscreen()")
    browser.wait_for("document.fullscreenElement === null", 3)


def check_fit(browser, address, out):
    """One load, then each viewport in turn."""
    emulate(browser, 1024, 768, 1, False)
    try:
        if not check("the players' page starts", load(browser, address)):
            return
        # Rows pushed in and automatic play, so that the screenshots show a game under way.
        for _ in range(6):
            press(browser, "Insert")
        press(browser, "F3")
        seen = None
        for name, width_px, height_px, ratio, touch, picture_name in VIEWPORTS:
            if not check("%s (%d x %d at %g)" % (name, width_px, height_px, ratio),
                         emulate(browser, width_px, height_px, ratio, touch)):
                continue
            seen = check_viewport(browser, name, touch, out, picture_name)
        check_fullscreen(browser, out, seen)
    finally:
        browser.emulate(1024, 768, 1, False)
        browser.call("Emulation.clearDeviceMetricsOverride")


def check_viewer_fit(browser, address, out):
    """A replay paused in its viewer, in each viewport in turn."""
    emulate(browser, 1024, 768, 1, False)
    intercept_file_chooser(browser)
    try:
        if not check("the players' page starts", load(browser, address)):
            return
        open_journal(browser, REPLAYED, agree=True)
        browser.wait_for(REPLAYING, 5)
        # Paused, then at its last checkpoint, where the well has the most to show.
        press(browser, "Right")
        browser.wait_for("document.getElementById('where').textContent.includes('paused')", 5)
        press(browser, "End")
        browser.wait_for("/checkpoint (\\d+) of \\1 /.test(document.getElementById('where').textContent)", 10)
        for name, width_px, height_px, ratio, touch, picture_name in VIEWPORTS:
            if emulate(browser, width_px, height_px, ratio, touch):
                check_viewport(browser, "in a replay, " + name, touch, out,
                               picture_name and "viewer-" + picture_name, replaying=True)
    finally:
        browser.emulate(1024, 768, 1, False)
        browser.call("Emulation.clearDeviceMetricsOverride")


def pad_boxes(browser):
    return browser.evaluate("Array.from(document.querySelectorAll('#frame, #screen, .pad button'), (element) => {"
                            " const r = element.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })")


def drop(browser, path):
    data = {"items": [], "files": [path], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        browser.call("Input.dispatchDragEvent", type=kind, x=20, y=20, data=data)


def check_sentence_moves_nothing(browser, address):
    """A picture dropped on a 360 x 640 phone mid-game: its sentence lies over the page, the frame and the pad
    where they were; a tap on the pad, and a key, each take a sentence away."""
    emulate(browser, 360, 640, 3, True)
    try:
        if not load(browser, address):
            return
        browser.evaluate(TWO_FRAMES)
        before = pad_boxes(browser)
        drop(browser, PICTURE)
        said = browser.wait_for("!%s.hidden" % STATUS, 5)
        after = pad_boxes(browser)
        inside_view = browser.evaluate("(() => { const r = %s.getBoundingClientRect(); return r.left >= 0 &&"
                                       " r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight; })()"
                                       % STATUS)
        check("on a phone a refused file's sentence shows inside the viewport and moves neither the frame nor any"
              " of the pad's buttons", said and inside_view and after == before,
              "moved: %s" % [(a, b) for a, b in zip(before, after) if a != b])
        left = browser.evaluate("(() => { const r = document.querySelector('.pad [data-key=\"s\"]')"
                                ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        browser.tap(*left)
        tapped = browser.wait_for("%s.hidden" % STATUS, 3)
        drop(browser, PICTURE)
        browser.wait_for("!%s.hidden" % STATUS, 5)
        press(browser, "S")
        keyed = browser.wait_for("%s.hidden" % STATUS, 3)
        check("a tap on the pad, and a key, take the sentence away", tapped and keyed,
              "tap: %s, key: %s" % (tapped, keyed))
    finally:
        browser.emulate(1024, 768, 1, False)
        browser.call("Emulation.clearDeviceMetricsOverride")
