"""The page's replay viewer: a replay's last frame, read from the canvas, the
headless layer's for journals cut at a key, a tick and a box; seeks forward,
back and to a moment, each landing on the frame a replay cut there ends on;
the viewer's keys in its help and the legend; the game taken over, played,
saved, and replayed whole on the headless layer and by the simulator; and
links: a page journal's link read back by zlib and the simulator, opened on a
fresh page, given to the page by hand where the clipboard is refused, one too
long offered as a file, and damaged ones refused as the simulator refuses
them."""

import base64
import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import zlib

from journal_support import (ENDED, answer_help_box, catch_downloads, click, copied_link, final_frame, headless_replay,
                             intercept_file_chooser, open_journal, replay_ended, save)
from page_support import REPO, check, press, replay_keys, settle

CORPUS = os.path.join(REPO, "tests", "replay")
FRAME_SHOWN = "!document.getElementById('frame').hidden"
REPLAYING = "document.querySelector('#frame.replaying') !== null"
WHERE = "document.getElementById('where').textContent"
LINE = "Number(document.getElementById('timeline').value)"
STATUS = "document.getElementById('status')"
SHARE = "document.getElementById('share')"
HELP = "document.getElementById('viewer-help')"
# The picture the player sees, as a journal's .frame file keeps it (harness/frame_digest.h): FNV-1a over the
# size and each pixel as the platform's COLORREF, read from the page's canvas, where each pixel of the
# picture is a square of a whole number of the canvas's.
SHOWN_FRAME = """(() => {
    const shown = document.getElementById('screen');
    const width = qxPage.picture.width;
    const height = qxPage.picture.height;
    const times = shown.width / width;
    const data = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
    let high = 0xcbf29ce4;
    let low = 0x84222325;
    const mixByte = (byte) => {
        low = (low ^ byte) >>> 0;
        const product = low * 0x1b3;
        high = (high * 0x1b3 + (low << 8 >>> 0) + Math.floor(product / 4294967296)) >>> 0;
        low = product >>> 0;
    };
    const mix = (value) => {
        for (let byte = 0; byte < 4; ++byte, value >>>= 8) {
            mixByte(value & 0xff);
        }
    };
    mix(width);
    mix(height);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const at = 4 * (y * times * shown.width + x * times);
            mix(data[at] | data[at + 1] << 8 | data[at + 2] << 16);
        }
    }
    const hex = (half) => half.toString(16).padStart(8, '0');
    return width + 'x' + height + ' ' + hex(high) + hex(low);
})()"""
NO_CLIPBOARD = "navigator.clipboard.writeText = () => Promise.reject(new DOMException('denied', 'NotAllowedError'))"


def lines_of(path):
    with open(path, encoding="ascii") as file:
        return file.read().splitlines(keepends=True)


def cut(lines, count, directory, name):
    path = os.path.join(directory, name + ".journal")
    with open(path, "w", encoding="ascii") as file:
        file.writelines(lines[:count])
    return path


def shown_frame(browser):
    settle(browser)
    return browser.evaluate(SHOWN_FRAME)


def one_sentence_each(said):
    chinese, _, english = said.partition(" · ")
    return chinese.count("。") == 1 and chinese.endswith("。") and english.count(". ") == 0 and \
        english.endswith(".") and "\n" not in said


def start(browser, address, settings):
    browser.navigate(address + "/test/index.html" + settings)
    return answer_help_box(browser)


def land(browser, act):
    """Acts on the viewer, paused, and waits for it to land elsewhere: the line it stands at, and the frame
    shown there."""
    before = browser.evaluate(WHERE)
    act()
    browser.wait_for("%s !== %s && qxTest.settled()" % (WHERE, json.dumps(before)), 10)
    return browser.evaluate(LINE), shown_frame(browser)


def simulator(linux_build, journal):
    """autoplay_sim --replay: its exit status and all it said."""
    done = subprocess.run([os.path.join(linux_build, "tools", "autoplay_sim", "autoplay_sim"), "--replay", journal],
                          capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout + done.stderr


# The last frame.

def check_last_frames(browser, address, linux_build, directory, out):
    """game_over_f2 cut after a key, a tick and the game-over box, each played on at its pace from its last
    checkpoint, so that the page draws each step before the next: each replay ends on the headless layer's
    final frame of the same cut, on the canvas the player sees, which stays."""
    lines = lines_of(os.path.join(CORPUS, "game_over_f2.journal"))
    # The new game's first move right, and the tick after it; and the game-over box.
    key = next(at + 1 for at, line in enumerate(lines) if line.startswith("idle key F,"))
    tick = next(at + 1 for at in range(key, len(lines)) if lines[at].startswith("idle catchup"))
    cuts = {"a key": key, "a tick": tick,
            "a box": next(at + 1 for at, line in enumerate(lines) if line.startswith('box main ""'))}
    if not check("the test page starts", start(browser, address, "?seed=1&speed=1")):
        return
    for at, (what, count) in enumerate(cuts.items()):
        path = cut(lines, count, directory, "cut-at-" + what.replace(" ", "-"))
        _, said, frame = headless_replay(linux_build, path)
        open_journal(browser, path, agree=True if at == 0 else None)
        browser.wait_for(REPLAYING, 5)
        land(browser, lambda: press(browser, "End"))
        ended = replay_ended(browser)
        shown = shown_frame(browser)
        check("a journal cut after %s (line %d) ends on the canvas on the layer's final frame, shown" % (what, count),
              bool(ended) and "cut short" in said and browser.evaluate(FRAME_SHOWN) and shown == frame,
              "%s; %s on the canvas, %s on the layer" % (ended, shown, frame))
        if what == "a tick":
            browser.screenshot(os.path.join(out, "viewer-at-its-end.png"))


# Seeks.

def check_seeks(browser, address, linux_build, directory, out):
    """game_over_f2 paused at once, then on by checkpoints, back by one, to a tenth of its lines and to a
    moment on the timeline: each lands on the frame a replay of the lines before it ends on."""
    path = os.path.join(CORPUS, "game_over_f2.journal")
    lines = lines_of(path)
    if not check("the test page starts", start(browser, address, "?seed=1&speed=1")):
        return
    open_journal(browser, path, agree=True)
    browser.wait_for(REPLAYING, 5)
    press(browser, "Space")
    browser.wait_for(WHERE + ".includes('paused')", 5)
    timeline = "document.getElementById('timeline').getBoundingClientRect()"
    moves = [("on to the next checkpoint", lambda: press(browser, "Right"))] * 3 + [
        ("back to the one before", lambda: press(browser, "Left")),
        ("to the third tenth of the lines", lambda: press(browser, "3")),
        ("to a moment on the timeline", lambda: browser.click(*browser.evaluate(
            "(() => { const r = %s; return [r.left + 0.35 * r.width, r.top + r.height / 2]; })()" % timeline))),
    ]
    landed = []
    for what, act in moves:
        line, shown = land(browser, act)
        _, _, frame = headless_replay(linux_build, cut(lines, line - 1, directory, "seek-%d" % line))
        landed.append(line)
        check("a seek %s lands at line %d, on the frame a replay of the lines before it ends on" % (what, line),
              shown == frame and browser.evaluate(WHERE + ".includes('paused')"), "%s against %s" % (shown, frame))
        if what == "to a moment on the timeline":
            browser.screenshot(os.path.join(out, "viewer.png"))
    check("the seeks went forward, back and to other moments",
          landed[0] < landed[1] < landed[2] and landed[3] == landed[1] and len(set(landed)) == 5, str(landed))


# Take over, the help and the legend.

def check_take_over(browser, address, linux_build, out):
    """Paused at a checkpoint, the viewer's help lists the README's replay keys and Escape closes it, the
    legend naming them in the game's place; P gives the game to the player, whose keys play it; closed and
    saved, its journal names where it came from and replays whole on the headless layer and in the simulator.
    """
    path = os.path.join(CORPUS, "game_over_f2.journal")
    if not check("the test page starts", start(browser, address, "?seed=1&speed=1")):
        return
    open_journal(browser, path, agree=True)
    browser.wait_for(REPLAYING, 5)
    press(browser, "Home")
    for _ in range(4):
        press(browser, "Right")
    browser.wait_for(WHERE + ".includes('checkpoint 5 of') && qxTest.settled()", 10)
    press(browser, "H")
    opened = browser.wait_for(HELP + ".open", 5)
    helped = browser.evaluate("Array.from(%s.querySelectorAll('kbd'), (cap) => cap.title || cap.textContent)" % HELP)
    worded = browser.evaluate("Array.from(%s.querySelectorAll('dd'), (words) => words.textContent)" % HELP)
    legend = browser.evaluate("[getComputedStyle(document.querySelector('#legend .game-keys')).display,"
                              " getComputedStyle(document.querySelector('#legend .replay-keys')).display]")
    browser.screenshot(os.path.join(out, "viewer-help.png"))
    press(browser, "Escape")
    closed = browser.wait_for("!%s.open" % HELP, 5)
    check("H opens the viewer's help, which names the README's keys in a replay in Chinese and English, and the"
          " legend names them in the game's place; Escape closes it and leaves the replay",
          opened and helped == replay_keys() and all(" · " in words for words in worded) and
          legend == ["none", "block"] and closed and browser.evaluate(REPLAYING),
          "%s, %s, %s, %s" % (helped, worded, legend, closed))
    press(browser, "P")
    taken = browser.wait_for("!(%s) && %s.textContent.includes('taken over at line')" % (REPLAYING, STATUS), 10)
    said = browser.evaluate(STATUS + ".textContent")
    settle(browser)
    browser.screenshot(os.path.join(out, "viewer-taken-over.png"))
    before = browser.evaluate("qxTest.frameDigest()")
    for key in ("S", "S", "I", "F", "I"):
        press(browser, key)
        settle(browser)
    played = browser.evaluate("qxTest.frameDigest()") != before
    check("P gives the game to the player, the page says where, and the player's keys play it",
          taken and played and one_sentence_each(said), said)
    click(browser, "document.getElementById('close')")
    browser.wait_for(ENDED)
    saved = save(browser, "document.getElementById('save-ended')")
    if not check("the taken-over game's journal is saved once it has ended", bool(saved)):
        return
    header = lines_of(saved[1])[:5]
    line = re.search(r"taken over at line (\d+)", said)
    status, replayed, frame = headless_replay(linux_build, saved[1])
    check("its header names the journal and the line it was taken over from",
          header[0] == "qxstakko-journal 2\n" and bool(line) and
          header[4] == 'taken over from "game_over_f2.journal" at line %s\n' % line.group(1), str(header))
    check("it replays whole on the headless layer, to the page's final frame", status == 0 and
          "replayed to its end" in replayed and frame == final_frame(browser), "%s; %s against %s"
          % (replayed, frame, final_frame(browser)))
    status, said = simulator(linux_build, saved[1])
    check("and in the simulator", status == 0 and "replayed to its end" in said, said)


# Links.

def spare_bit_link(page):
    """A corpus journal's link with a bit after its deflated text set, which zlib's checksum leaves out; None
    where no journal's last deflated byte has one to spare."""
    for path in sorted(glob.glob(os.path.join(CORPUS, "*.journal"))):
        with open(path, "rb") as file:
            journal = file.read()
        deflated = bytearray(zlib.compress(journal, 6))
        deflated[-5] |= 0x80
        try:
            spare = zlib.decompress(bytes(deflated)) == journal
        except zlib.error:
            spare = False
        if spare and deflated != zlib.compress(journal, 6):
            return page + "#journal=" + base64.urlsafe_b64encode(bytes(deflated)).decode().rstrip("=")
    return None


def check_links(browser, address, linux_build, directory, out):
    """A page journal's link, copied, holds the journal as replay/journal_link.h has it; the simulator replays
    it; a fresh page opened at it replays it at once to its frame; where the clipboard is refused the page
    shows it to copy by hand. A changed character, or bits after the deflated text, are refused on the page
    and in the simulator; a link too long is refused in one sentence that saves the journal's file."""
    path = os.path.join(CORPUS, "page_box_game_over_f2.journal")
    with open(path, "rb") as file:
        journal = file.read()
    with open(path[:-len(".journal")] + ".frame", encoding="ascii") as file:
        kept = file.read().strip()
    page = address + "/test/index.html?seed=1&speed=1000"
    if not check("the test page starts", start(browser, address, "?seed=1&speed=1000")):
        return
    open_journal(browser, path, agree=True)
    replay_ended(browser)
    link = copied_link(browser) or ""
    value = link.partition("#journal=")[2]
    said = browser.evaluate("!%s.hidden && %s.textContent" % (STATUS, STATUS))
    decoded = zlib.decompress(base64.urlsafe_b64decode(value + "=" * (-len(value) % 4))) if value else b""
    check("copy link puts the page's address and the journal, deflated in zlib's format and in base64url"
          " unpadded, on the clipboard, and says so", link.startswith(page + "#journal=") and decoded == journal and
          re.fullmatch(r"[A-Za-z0-9_-]+", value) is not None and bool(said) and "copied" in said, link[:100])
    status, replayed = simulator(linux_build, link)
    check("the simulator replays the same link text", status == 0 and "replayed to its end at line 100" in replayed,
          replayed[-300:])
    browser.evaluate(NO_CLIPBOARD)
    click(browser, "document.getElementById('copy-link')")
    shown = browser.wait_for(SHARE + ".open", 5) and browser.evaluate("document.getElementById('share-link').value")
    check("where the browser will not copy it, the page shows the link to copy by hand", shown == link)
    browser.evaluate(SHARE + ".close()")

    browser.navigate("about:blank")
    browser.navigate(link)
    ended = replay_ended(browser)
    check("a fresh page opened at the link replays it at once, asking nothing, to its frame",
          bool(ended) and ended.startswith("回放完毕。 · the link: replayed to its end") and
          shown_frame(browser) == kept,
          "%s; %s against %s" % (ended, shown_frame(browser), kept))

    at = len(link) - len(value) + len(value) // 2
    damaged = [("a character changed", link[:at] + ("B" if link[at] == "A" else "A") + link[at + 1:]),
               ("a bit set after its deflated text", spare_bit_link(page))]
    for what, bad in damaged:
        if bad is None:
            continue
        browser.navigate("about:blank")
        browser.navigate(bad)
        refused = browser.wait_for("%s.textContent.includes('链接')" % STATUS, 10) and \
            browser.evaluate(STATUS + ".textContent")
        status, replayed = simulator(linux_build, bad)
        check("a link with %s is refused in one sentence, as the simulator refuses it (exit status 2)" % what,
              bool(refused) and refused.startswith("无法回放：链接已损坏。 · The link's journal is damaged") and
              one_sentence_each(refused) and status == 2 and "damaged" in replayed,
              "%s; %d, %s" % (refused, status, replayed.strip()))
    check_long_link(browser, address, linux_build, directory, out)


def check_long_link(browser, address, linux_build, directory, out):
    """A game of 4,000 pieces of automatic play, too long for a link: copy link says so in one sentence, and
    saves the file."""
    path = os.path.join(directory, "long.journal")
    subprocess.run([os.path.join(linux_build, "tools", "autoplay_sim", "autoplay_sim"), "--seed", "3", "--game", "1",
                    "--max-pieces", "4000", "--record", path], check=True, capture_output=True, timeout=120)
    with open(path, "rb") as file:
        journal = file.read()
    if not check("the test page starts", start(browser, address, "?seed=1&speed=1")):
        return
    open_journal(browser, path, agree=True)
    browser.wait_for(REPLAYING, 10)
    press(browser, "Space")
    click(browser, "document.getElementById('copy-link')")
    said = browser.wait_for(SHARE + ".open", 10) and browser.evaluate("document.getElementById('share-text')"
                                                                      ".textContent")
    length = re.search(r"is (\d+) characters long", said or "")
    browser.screenshot(os.path.join(out, "viewer-link-too-long.png"))
    saved = save(browser, "document.getElementById('save-shared')")
    with open(saved[1] if saved else os.devnull, "rb") as file:
        same = file.read() == journal
    check("a link too long is refused in one sentence, its length and the limit named, and offers the file, which"
          " saves the journal", bool(said) and one_sentence_each(said) and bool(length) and
          int(length.group(1)) > 32000 and "32000" in said and same, str(said))
    browser.evaluate(SHARE + ".close()")


def check_viewer(browser, linux_build, address, out):
    directory = tempfile.mkdtemp(prefix="qxstakko-viewer-")
    try:
        catch_downloads(browser, directory)
        intercept_file_chooser(browser)
        check_last_frames(browser, address, linux_build, directory, out)
        check_seeks(browser, address, linux_build, directory, out)
        check_take_over(browser, address, linux_build, out)
        check_links(browser, address, linux_build, directory, out)
    finally:
        shutil.rmtree(directory)
