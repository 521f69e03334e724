"""Replays on the page: the game recorded and saved, which the headless layer
replays to the page's final frame; every journal of tests/replay/, whatever
host recorded it, opened or dropped on the page and replayed with every
checkpoint met to the frame kept beside it; the long-gap journal at its own
pace in seconds, its cut waits said in passing; the journals the page refuses, in
one sentence each; the player's keys, pad and clicks ignored in a replay, and
its stop; and the zip's page recording and replaying from the disk, and
opening the link it makes there."""

import glob
import os
import re
import shutil
import tempfile
import time

from journal_support import (ASKING, ENDED, ENDED_TEXT, EVENT_S, FINAL_FRAMES, answer_asking, answer_help_box,
                             catch_downloads, click, copied_link, final_frame, headless_replay,
                             intercept_file_chooser, open_journal, play, replay_ended, save)
from page_support import OPEN_BOX, REPO, check, largest_journal_bytes, press, settle, zip_page

CORPUS = os.path.join(REPO, "tests", "replay")
SAVE_CONTROL = "document.getElementById('save-replay')"
SAVE_ENDED = "document.getElementById('save-ended')"
CLOSE = "document.getElementById('close')"
SHOWN = "!document.getElementById('frame').hidden && %s === null" % OPEN_BOX
# How long the player reads the help box before answering it.
HELP_READ_S = 0.5
FRAME_SHOWN = "!document.getElementById('frame').hidden"
REPLAYING = "document.querySelector('#frame.replaying') !== null"
STATUS = "document.getElementById('status')"
REPLAYED_BOX = "document.querySelector('dialog.box.replayed[open]')"
ENDED_HIDDEN = "document.getElementById('ended').hidden"
JOURNAL_NAME = re.compile(r"qxstakko-(\d{4}-\d\d-\d\d-\d{4})\.journal")
# The page's opening words of its sentence for each outcome, in Chinese (page/script/replay_sentences.js).
SAID = {"replayed": "回放完毕。", "cutShort": "录像不完整", "stopped": "回放已停止。", "diverged": "回放与录像不符",
        "refused": "无法回放：录像来自另一版本", "unreadable": "无法回放：录像中有一行读不懂",
        "notJournal": "这个文件不是录像。", "tooLarge": "这个文件太大"}
# As fast as a replay can be shown, for the checks that look at where it ends.
FAST = "&speed=1000"
LARGEST_JOURNAL = largest_journal_bytes()
PICTURE = os.path.join(REPO, "docs", "screenshots", "web-help-box.png")


def corpus():
    return sorted(glob.glob(os.path.join(CORPUS, "*.journal")))


def host_of(path):
    with open(path, encoding="ascii", errors="replace") as file:
        return next((line.split()[1] for line in file if line.startswith("host ")), "?")


def one_sentence_each(said):
    """A sentence in Chinese, then one in English: one full stop each, ending the text."""
    chinese, _, english = said.partition(" · ")
    return chinese.count("。") == 1 and chinese.endswith("。") and english.endswith(".") and "\n" not in said


def minutes_between(started, ended):
    """The names a journal saved in that time may carry, by the minute, local time."""
    names = set()
    moment = started - started % 60
    while moment <= ended:
        names.add(time.strftime("%Y-%m-%d-%H%M", time.localtime(moment)))
        moment += 60
    return names


# The game recorded and saved.

def check_recorded_and_saved(browser, address, linux_build, downloads):
    """A game with the help box opened in it and a game over, saved mid-game from the caption and once it has
    ended from the page: the first replays on the headless layer to where it was cut, the second to its end
    on the page's final frame; nothing of it is kept anywhere else."""
    started = time.time()
    browser.navigate(address + "/test/index.html?seed=1700000707")
    # The help box at the start is answered with a click on its button, as no timer runs yet.
    if not check("the test page starts", browser.wait_for(OPEN_BOX + " !== null", 20)):
        return
    time.sleep(HELP_READ_S)
    click(browser, OPEN_BOX + ".querySelector('.ok')")
    if not check("a click on 确定 answers the help box", browser.wait_for(SHOWN)):
        return
    # Each box is waited for before the key that answers it, and gone before the next keys, which it would
    # take, and before the click on the caption, which it would keep from the page.
    play(browser, ["S", "S", "I", "F1"])
    browser.wait_for(OPEN_BOX + " !== null")
    play(browser, ["Escape"])
    browser.wait_for(SHOWN)
    play(browser, ["F", "Y", "I"])
    mid_game = save(browser, SAVE_CONTROL)
    play(browser, ["Insert"] * 22)
    game_over = browser.wait_for(OPEN_BOX + " !== null")
    play(browser, ["Space"])
    browser.wait_for(SHOWN)
    play(browser, ["F2", "S", "I"])
    click(browser, CLOSE)
    ended = browser.wait_for(ENDED)
    at_the_end = ended and save(browser, SAVE_ENDED)
    names = minutes_between(started, time.time())
    for what, saved, outcome in (("mid-game from the caption", mid_game, "cut short, replayed to there"),
                                 ("from the page once the game has ended", at_the_end, "replayed to its end")):
        if not check("the game's journal saved %s is downloaded" % what, bool(saved)):
            continue
        name, path = saved
        dated = JOURNAL_NAME.fullmatch(name)
        check("it is named with the date and time the game began, local time: %s" % name,
              bool(dated) and dated.group(1) in names, "%s, against %s" % (name, sorted(names)))
        with open(path, encoding="utf-8") as file:
            answered = re.search(r"^answer 1 at (\d+)$", file.read(), re.MULTILINE)
        check("its help box is answered when the click came, %.1f s in, though no timer ran" % HELP_READ_S,
              bool(answered) and int(answered.group(1)) >= 1000 * HELP_READ_S,
              answered.group(0) if answered else "no answer line")
        status, said, frame = headless_replay(linux_build, path)
        check("it is the page's and replays on the headless layer with every checkpoint met, %s" % outcome,
              host_of(path) == "page" and status == 0 and outcome in said, said)
        if saved is at_the_end:
            check("the headless replay ends on the page's final frame", frame == final_frame(browser),
                  "%s against %s" % (frame, final_frame(browser)))
    check("the game went through a game over, and ended", game_over and ended)
    kept = browser.evaluate("""(async () => ({
        local: Object.keys(localStorage).filter((key) => key !== 'qxstakko.legend'),
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        cached: (await Promise.all((await caches.keys()).map(async (name) =>
            (await (await caches.open(name)).keys()).map((request) => request.url)))).flat()
            .filter((address) => !/\\.(html|js|css|png|wasm|webmanifest)$/.test(address)),
    }))()""")
    check("nothing of the game is stored: no local or session storage, no database, nothing cached but the"
          " page's files", kept == {"local": [], "session": 0, "databases": 0, "cached": []}, str(kept))
    if at_the_end:
        check_journal_bound(browser, at_the_end[1])


def check_journal_bound(browser, saved):
    """Lines past the largest journal the page opens are not kept, and the page says so: what it saves opens."""
    line = "x" * 999
    browser.evaluate("for (let line = 0; line < %d; ++line) { qxPage.journalLine('%s'); }"
                     % (LARGEST_JOURNAL // 1000 + 1, line))
    said = browser.evaluate("!%s.hidden && %s.textContent" % (STATUS, STATUS))
    full = save(browser, SAVE_ENDED)
    size = os.path.getsize(full[1]) if full else 0
    with open(saved, "rb") as first, open(full[1] if full else saved, "rb") as second:
        kept = second.read(os.path.getsize(saved)) == first.read()
    check("a journal grown to the largest the page opens keeps no more lines, and the page says so",
          bool(said) and "full" in said and LARGEST_JOURNAL - 1000 < size <= LARGEST_JOURNAL and kept,
          "%s, %d bytes" % (said, size))


# The corpus replayed on the page.

def boxes_in(path):
    with open(path, encoding="ascii", errors="replace") as file:
        return sum(1 for line in file if line.startswith("box "))


def replays_as_kept(browser, path, open_it):
    """Opens the journal by open_it(path), and waits for its end: whether it replayed to its end, its boxes
    shown as they opened, on the frame kept beside it; and what the page said."""
    boxes = browser.evaluate("qxTest.boxesOpened")
    open_it(path)
    said = replay_ended(browser)
    with open(path[:-len(".journal")] + ".frame", encoding="ascii") as file:
        kept = file.read().strip()
    holds = bool(said) and said.startswith(SAID["replayed"]) and final_frame(browser) == kept and \
        browser.evaluate("qxTest.boxesOpened") - boxes == boxes_in(path)
    return holds, "%s; final frame %s, kept %s" % (said, final_frame(browser), kept)


def drop(browser, path):
    data = {"items": [], "files": [path], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        browser.call("Input.dispatchDragEvent", type=kind, x=20, y=20, data=data)


def check_refused_while_playing(browser):
    """A picture dropped in the game is read first, and refused in one sentence with no question, and the game
    goes on."""
    drop(browser, PICTURE)
    said = browser.wait_for("!%s.hidden" % STATUS) and browser.evaluate(STATUS + ".textContent")
    asked = browser.evaluate(ASKING)
    settle(browser)
    before = browser.evaluate("qxTest.frameDigest()")
    press(browser, "S")
    settle(browser)
    check("a picture dropped in a game is refused in one sentence, with no question, and the game goes on",
          not asked and bool(said) and said.startswith(SAID["notJournal"]) and one_sentence_each(said) and
          browser.evaluate(FRAME_SHOWN) and browser.evaluate("qxTest.frameDigest()") != before,
          "%s, asked: %s" % (said, asked))


def drop_and_agree(browser, path, out):
    """The journal dropped in the game; the page's question, once it comes, shot and agreed to."""
    drop(browser, path)
    if browser.wait_for(ASKING, EVENT_S):
        browser.screenshot(os.path.join(out, "replay-asking.png"))
    answer_asking(browser, True)


def check_corpus(browser, address, linux_build, out):
    """Every journal of the corpus in one page, one after another: the first dropped on the game under way,
    its help box open, which the page asks to end, the others opened by the open control once the last replay
    has ended; then that game's journal, saved after them, whole."""
    browser.navigate(address + "/test/index.html?seed=1" + FAST)
    if not check("the test page starts", answer_help_box(browser)):
        return
    check_refused_while_playing(browser)
    press(browser, "F1")
    browser.wait_for(OPEN_BOX + " !== null")
    journals = corpus()
    for at, path in enumerate(journals):
        name = os.path.basename(path)
        holds, detail = replays_as_kept(browser, path, (lambda path: drop_and_agree(browser, path, out)) if at == 0
                                        else (lambda path: open_journal(browser, path)))
        check("%s, recorded on the %s host, %s on the page, replays with every checkpoint met, its boxes shown,"
              " to the frame kept beside it" % (name, host_of(path), "dropped" if at == 0 else "opened"),
              holds, detail)
    hosts = {host_of(path) for path in journals}
    check("the corpus holds journals of the page and of the headless layer", {"page", "headless"} <= hosts,
          str(sorted(hosts)))
    saved = save(browser, SAVE_ENDED)
    status, said, frame = headless_replay(linux_build, saved[1]) if saved else (None, "nothing saved", None)
    game_frame = browser.evaluate(FINAL_FRAMES)[0]
    check("the game a replay ended, its box answered and its window closed, is saved whole after the replays,"
          " and replays on the headless layer to its final frame",
          status == 0 and "replayed to its end" in said and frame == game_frame, "%s, %s against %s"
          % (said, frame, game_frame))


def check_long_gap(browser, address):
    """The journal with a ten-minute pause and a catch-up of 10^12 ms replays on the page at its own pace in
    seconds, each long wait cut short and said in passing over the page, to the frame kept."""
    browser.navigate(address + "/test/index.html?seed=3&speed=1")
    if not check("the test page starts", answer_help_box(browser)):
        return
    path = os.path.join(CORPUS, "long_gap.journal")
    started = time.monotonic()
    open_journal(browser, path, agree=True)
    said_in_passing = []
    deadline = started + 60
    while time.monotonic() < deadline and not browser.evaluate(ENDED + " && %s !== ''" % ENDED_TEXT):
        status = browser.evaluate("!%s.hidden && %s.textContent" % (STATUS, STATUS))
        if status and status not in said_in_passing:
            said_in_passing.append(status)
        time.sleep(0.1)
    took = time.monotonic() - started
    said = replay_ended(browser, 1)
    with open(path[:-len(".journal")] + ".frame", encoding="ascii") as file:
        kept = file.read().strip()
    check("the long-gap journal replays on the page at speed 1 in %.0f s, to the frame kept" % took,
          bool(said) and said.startswith(SAID["replayed"]) and final_frame(browser) == kept,
          "%s; final frame %s, kept %s" % (said, final_frame(browser), kept))
    check("the page says each wait it cut short in passing, over the page",
          said_in_passing == ["skipped 10 min of waiting at line 23", "skipped 32 years of waiting at line 39"],
          str(said_in_passing))
    shown_at_end = browser.evaluate(FRAME_SHOWN)
    press(browser, "Escape")
    left = browser.wait_for("!" + FRAME_SHOWN, 5)
    check("the viewer stays at the replay's end until Escape, which leaves the sentence in the frame's place",
          shown_at_end and left and browser.evaluate(ENDED_TEXT) == said, "%s, %s" % (shown_at_end, left))


# Refusals.

def hostile_journals(directory):
    """Files made from a good journal: (what, file, the outcome the page names, a part of its sentence)."""
    with open(os.path.join(CORPUS, "game_over_f2.journal"), encoding="ascii") as file:
        lines = file.read().splitlines(keepends=True)
    first_check = next(at for at, line in enumerate(lines) if line.startswith("check ") and at > 6)

    def changed(at, line):
        return lines[:at] + [line + "\n"] + lines[at + 1:]
    cases = [
        ("another format", changed(0, "qxstakko-journal 3"), "refused", "this program plays format 1 or 2 of build"),
        ("another build", changed(2, "build \"0.9.0, sources 0000000000000000\" commit 0"), "refused",
         "format 1 of build \"0.9.0, sources 0000000000000000\""),
        ("a line that does not read", changed(8, "idle kee F"), "unreadable", ": line 9: "),
        ("a journal cut short", lines[:len(lines) // 2], "cutShort", "ends at line %d" % (len(lines) // 2)),
        ("a checkpoint that differs", changed(first_check, "check 00000000"), "diverged",
         "at line %d (" % (first_check + 1)),
        ("an empty file", [], "notJournal", "empty.journal is not a replay journal."),
    ]
    made = []
    for what, content, outcome, part in cases:
        path = os.path.join(directory, "empty.journal" if not content else what.replace(" ", "-") + ".journal")
        with open(path, "w", encoding="ascii") as file:
            file.writelines(content)
        made.append((what, path, outcome, part))
    huge = os.path.join(directory, "huge.journal")
    with open(huge, "wb") as file:
        file.truncate(LARGEST_JOURNAL + 1)
    made.append(("a file larger than any journal", huge, "tooLarge", "huge.journal is larger than any replay"))
    made.append(("a picture", PICTURE, "notJournal", "web-help-box.png is not a replay journal."))
    return made


def check_refusals(browser, directory):
    """In the page the corpus check left, nothing running: each refusal in one sentence, in place of the
    frame, and the page plays the next journal still."""
    for what, path, outcome, part in hostile_journals(directory):
        open_journal(browser, path)
        said = replay_ended(browser)
        # A journal that replays leaves the viewer at its end, which the next one is to find gone.
        if browser.evaluate(FRAME_SHOWN):
            press(browser, "Escape")
            browser.wait_for("!" + FRAME_SHOWN, 5)
        check("%s: the page says so in one sentence a player can read, naming what the journal holds" % what,
              bool(said) and said.startswith(SAID[outcome]) and part in said and one_sentence_each(said), str(said))


# The player's part in a replay.

def check_player_ignored_and_stop(browser, address, out):
    """At twice its pace: the game's keys, a gamepad, the touch pad and the box's button change nothing of a
    replay, which meets every checkpoint to the frame kept; the caption's close stops the next one, and the
    page offers a new game."""
    browser.navigate(address + "/test/index.html?seed=2&speed=2")
    if not check("the test page starts", answer_help_box(browser)):
        return
    path = os.path.join(CORPUS, "boxes_mid_play.journal")
    open_journal(browser, path, agree=True)
    replaying = browser.wait_for(REPLAYING + " && " + FRAME_SHOWN, 5)
    labelled = browser.evaluate("[%s.title, %s.hidden]" % (CLOSE, SAVE_CONTROL))
    browser.evaluate("qxScriptedPad.connect()")
    pressed = 0
    boxes_seen = 0
    while browser.evaluate(REPLAYING + " && " + ENDED_HIDDEN) and pressed < 40:
        for key in ("S", "I", "F2", "Insert", "F3", "Enter"):
            press(browser, key)
        browser.evaluate("qxScriptedPad.press(0); qxScriptedPad.press(13)")
        browser.evaluate("qxPage.queue({kind: 'keyHeld', key: 'i', code: 'KeyI'})")
        # The keys that answer a box, only while one is open: the replay goes on long after it closes, and
        # once the replay has ended they would press the page's button that starts a new game.
        if browser.evaluate("(() => { const box = %s; box?.querySelector('.ok').click(); return box !== null; })()"
                            % REPLAYED_BOX):
            boxes_seen += 1
            press(browser, "Enter")
        browser.evaluate("qxScriptedPad.release(0); qxScriptedPad.release(13)")
        pressed += 1
        time.sleep(0.02)
    said = replay_ended(browser)
    with open(path[:-len(".journal")] + ".frame", encoding="ascii") as file:
        kept = file.read().strip()
    check("in a replay the caption's close stops it and the journal is not the player's to save",
          replaying and labelled == ["停止回放 · Stop the replay", True], str(labelled))
    check("keys, a gamepad's buttons, the pad's moves and the boxes' buttons change nothing of a replay: every"
          " checkpoint met, to the frame kept", pressed > 5 and boxes_seen > 0 and bool(said) and
          said.startswith(SAID["replayed"]) and final_frame(browser) == kept,
          "%d rounds of presses, %d in a box; %s, %s against %s" % (pressed, boxes_seen, said, final_frame(browser),
                                                                    kept))
    browser.evaluate("qxScriptedPad.disconnect()")
    open_journal(browser, path)
    browser.wait_for(REPLAYING + " && " + FRAME_SHOWN, 5)
    click(browser, CLOSE)
    said = replay_ended(browser, 5)
    browser.screenshot(os.path.join(out, "replay-stopped.png"))
    check("the caption's close stops a replay at once, and the page says where and offers a new game",
          bool(said) and re.fullmatch(SAID["stopped"] + r" · boxes_mid_play\.journal: stopped at line \d+\.", said)
          is not None and browser.evaluate("!document.getElementById('again').hidden && "
                                           "document.activeElement.id === 'again'"), str(said))


# The zip's page, from the disk.

def check_zip(browser, web_build, linux_build):
    with zip_page(web_build) as address:
        if not address:
            return
        browser.navigate(address)
        if not check("the zip's page starts from file://", answer_help_box(browser)):
            return
        play(browser, ["S", "I"])
        saved = save(browser, SAVE_CONTROL)
        status, said, _ = headless_replay(linux_build, saved[1]) if saved else (None, "nothing saved", None)
        if not check("the zip's page saves the game's journal from file://, and it replays on the headless layer",
                     status == 0 and "cut short" in said, said):
            return
        open_journal(browser, saved[1], agree=True)
        said = replay_ended(browser)
        check("the zip's page replays that journal, opened from the disk, at its own pace, to where it was cut",
              bool(said) and said.startswith(SAID["cutShort"]), str(said))
        link = copied_link(browser)
        browser.navigate("about:blank")
        browser.navigate(link or "about:blank")
        said = replay_ended(browser)
        check("its link, the zip's page's own address on the disk, opens that page and replays the journal at once",
              bool(link) and link.startswith(address + "#journal=") and bool(said) and
              said.startswith(SAID["cutShort"]) and " · the link: " in said, "%s, %s" % (link and link[:80], said))


def check_replays(browser, web_build, linux_build, address, out):
    downloads = tempfile.mkdtemp(prefix="qxstakko-downloads-")
    made = tempfile.mkdtemp(prefix="qxstakko-hostile-")
    try:
        catch_downloads(browser, downloads)
        intercept_file_chooser(browser)
        check_recorded_and_saved(browser, address, linux_build, downloads)
        check_corpus(browser, address, linux_build, out)
        check_long_gap(browser, address)
        check_refusals(browser, made)
        check_player_ignored_and_stop(browser, address, out)
        check_zip(browser, web_build, linux_build)
    finally:
        shutil.rmtree(downloads)
        shutil.rmtree(made)
