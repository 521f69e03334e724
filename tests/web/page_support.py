"""What the page's checks share (page_test.py, play_checks.py and
install_test.py): the tally of checks, the keys they press, the open box, the
keys in a replay as the README names them, the largest journal, the frames of
the headless run that the page's frames are compared with, pictures as the
page decodes them, and the web zip's page unpacked."""

import ast
import contextlib
import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
import zipfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 499, 550
# The keys the checks press: DOM key, DOM code and the platform's code.
KEYS = {
    "Enter": ("Enter", "Enter", 0x0D), "Escape": ("Escape", "Escape", 0x1B), "Space": (" ", "Space", 0x20),
    "F1": ("F1", "F1", 0x70), "F2": ("F2", "F2", 0x71), "F3": ("F3", "F3", 0x72),
    "F4": ("F4", "F4", 0x73), "Pause": ("Pause", "Pause", 0x13), "PageUp": ("PageUp", "PageUp", 0x21),
    "PageDown": ("PageDown", "PageDown", 0x22), "Insert": ("Insert", "Insert", 0x2D),
    "Delete": ("Delete", "Delete", 0x2E), "Tab": ("Tab", "Tab", 0x09),
    "S": ("s", "KeyS", 0x53), "F": ("f", "KeyF", 0x46), "O": ("o", "KeyO", 0x4F), "I": ("i", "KeyI", 0x49),
    "U": ("u", "KeyU", 0x55), "Y": ("y", "KeyY", 0x59),
    "Right": ("ArrowRight", "ArrowRight", 0x27), "Left": ("ArrowLeft", "ArrowLeft", 0x25),
    "Up": ("ArrowUp", "ArrowUp", 0x26), "Down": ("ArrowDown", "ArrowDown", 0x28), "Home": ("Home", "Home", 0x24),
    "End": ("End", "End", 0x23), "P": ("p", "KeyP", 0x50), "H": ("h", "KeyH", 0x48),
    **{str(digit): (str(digit), "Digit%d" % digit, 0x30 + digit) for digit in range(10)},
}
SEED = 20261225
OPEN_BOX = "document.querySelector('dialog.box[open]')"

results = {"passed": 0, "failed": 0}


def replay_keys():
    """The keys of the README's table of the keys in a replay, as it names them, row by row."""
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as file:
        section = file.read().split("\n## Keys in a replay\n", 1)[1].split("\n## ", 1)[0]
    rows = [[cell.strip() for cell in line.split("|")] for line in section.splitlines()]
    return [key for cells in rows if len(cells) == 4 and cells[1] not in ("Key", "---")
            for key in cells[1].split(" / ")]


def largest_journal_bytes():
    """replay::largestJournalBytes, the largest journal the program reads and the page keeps and opens, worked
    out from its header as the compiler would."""
    with open(os.path.join(REPO, "replay", "journal_file.h"), encoding="utf-8") as file:
        written = re.search(r"largestJournalBytes = ([^;]+);", file.read()).group(1)
    expression = re.sub(r"(\d)[uUlL]+", r"\1", re.sub(r"std::size_t\{([^}]*)\}", r"(\1)", written))
    if not re.fullmatch(r"[\d\s()*+<-]+", expression):
        raise ValueError("replay/journal_file.h: largestJournalBytes = %s, which this test cannot work out" % written)
    return eval(expression)  # digits, brackets and arithmetic alone


def check(name, holds, detail=""):
    if holds:
        results["passed"] += 1
        print("ok:   " + name)
    else:
        results["failed"] += 1
        print("FAIL: " + name + (" (" + detail + ")" if detail else ""))
    return holds


def c_text(path, name):
    """The bytes of a C string constant of the game's sources, as the compiler joins them."""
    with open(os.path.join(REPO, path), encoding="utf-8") as file:
        source = file.read()
    body = re.search(r"\b%s\[\] =\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);" % name, source).group(1)
    return b"".join(ast.literal_eval("b" + literal) for literal in re.findall(r"\"(?:[^\"\\]|\\.)*\"", body))


def press(browser, name, modifiers=0):
    key, code, virtual_key = KEYS[name]
    browser.press(key, code, virtual_key, modifiers)


def box(browser):
    return browser.evaluate("(() => { const box = %s; return box && {caption: box.querySelector('.box-caption')"
                            ".textContent, text: box.querySelector('.box-text').textContent}; })()" % OPEN_BOX)


def settle(browser):
    return browser.wait_for("qxTest.settled()", 10)


def centre_of(browser, element):
    return browser.evaluate("(() => { const r = %s.getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % element)


def headless_digests(linux_build, out, name, steps, seed=SEED):
    """The SHA-256 of each frame of the headless run of steps (key names of KEYS, or wait:<ms>): the first
    before any step, then one after each."""
    frames_file = os.path.join(out, name + "-headless-frames.rgb")
    arguments = [step if step.startswith("wait:") else "key:%d" % KEYS[step][2] for step in steps]
    subprocess.run([os.path.join(linux_build, "tests/web/script_frames"), frames_file, str(seed)] + arguments,
                   check=True)
    with open(frames_file, "rb") as file:
        data = file.read()
    size = WIDTH * HEIGHT * 3
    return [hashlib.sha256(data[at:at + size]).hexdigest() for at in range(0, len(data), size)]


def image_rgba(browser, address):
    """The picture at address as the page decodes it: [width, height] and its bytes, red, green, blue
    and alpha row by row; None when it does not load."""
    return browser.evaluate("""new Promise((resolve) => {
        const image = new Image();
        image.onload = () => {
            const drawing = document.createElement('canvas');
            drawing.width = image.width;
            drawing.height = image.height;
            const context = drawing.getContext('2d');
            context.drawImage(image, 0, 0);
            resolve({size: [image.width, image.height],
                     rgba: Array.from(context.getImageData(0, 0, image.width, image.height).data)});
        };
        image.onerror = () => resolve(null);
        image.src = new URL(%s, document.baseURI).href;
    })""" % json.dumps(address))


@contextlib.contextmanager
def zip_page(web_build):
    """The file:// address of the web zip's index.html, unpacked for the while; None when the zip is missing."""
    archives = [name for name in os.listdir(web_build) if re.fullmatch(r"qxstakko-.*-web\.zip", name)]
    if not check("the zip is in the build", len(archives) == 1, str(archives)):
        yield None
        return
    unpacked = tempfile.mkdtemp(prefix="qxstakko-zip-")
    try:
        with zipfile.ZipFile(os.path.join(web_build, archives[0])) as archive:
            archive.extractall(unpacked)
        yield "file://" + os.path.join(unpacked, "index.html")
    finally:
        shutil.rmtree(unpacked)
