"""A simulator's --json report read as a stream: its fields one by one, each game of per_game handed on as
soon as it is read, so that a report of millions of games needs the memory of its figures, never of its text.

The report may be laid out as the simulator writes it, a line a game, or in any other way JSON allows;
what bounds the memory is that no single value, a game or the timing, may be longer than the simulator's
longest line, and that per_game comes after the run's settings, as the simulator writes them. A file past
those bounds is refused once the bound is passed, before the rest is read.
"""

import json
import re

# The timing line with two full latency histograms is some 13 MB; no value of a report is longer.
LONGEST_VALUE = 32 << 20
CHUNK = 1 << 20
_SPACE = re.compile(r"[ \t\n\r]*")
_DECODER = json.JSONDecoder()
# The first bytes of the compressed files a report is most often kept in, and what unpacks each.
COMPRESSED = ((b"\x1f\x8b", "a gzip file: gunzip it first"), (b"\xfd7zXZ", "an xz file: unxz it first"),
              (b"\x28\xb5\x2f\xfd", "a zstd file: unzstd it first"), (b"BZh", "a bzip2 file: bunzip2 it first"))
# The report writes one game a line, after the line that opens the run: the line a game's messages name.
FIRST_GAME_LINE = 2


class BadJson(Exception):
    pass


class _Text:
    """The file's text from where the reading is, a chunk at a time, and the line it is at."""

    def __init__(self, file):
        self.file = file
        self.text = ""
        self.at = 0
        self.ended = False
        self.lines_before = 0  # in the text already dropped

    def more(self):
        """Another chunk onto what is left; False at the end of the file."""
        if self.ended:
            return False
        chunk = self.file.read(CHUNK)
        if not chunk:
            self.ended = True
            return False
        self.lines_before += self.text.count("\n", 0, self.at)
        self.text = self.text[self.at:] + chunk
        self.at = 0
        return True

    def line(self):
        return self.lines_before + self.text.count("\n", 0, self.at) + 1

    def rest_of_line(self):
        end = self.text.find("\n", self.at)
        return self.text[self.at:end if end >= 0 else len(self.text)]

    def next_character(self):
        """The next character but white space, not taken; "" at the end."""
        while True:
            self.at = _SPACE.match(self.text, self.at).end()
            if self.at < len(self.text) or not self.more():
                return self.text[self.at:self.at + 1]

    def take(self, character):
        if self.next_character() != character:
            return False
        self.at += 1
        return True

    def value(self):
        """The JSON value here. A value cut by the chunk's end is read on; one past LONGEST_VALUE is refused.
        A number that ends the text so far may go on in the next chunk."""
        self.next_character()
        while True:
            try:
                value, end = _DECODER.raw_decode(self.text, self.at)
            except json.JSONDecodeError:
                value, end = None, None
            if end is not None and (end < len(self.text) or not self.more()):
                self.at = end
                return value
            if end is None and self.ended:
                raise BadJson(f"line {self.line()} is not JSON: {self.rest_of_line()[:80]}")
            if len(self.text) - self.at > LONGEST_VALUE:
                raise BadJson(f"line {self.line()} holds a value longer than any of a report (more than "
                              f"{LONGEST_VALUE:,} characters)")
            if end is None:
                self.more()


def _other_form(file):
    """Why the file is no report when its first bytes say it is compressed; None otherwise."""
    start = file.buffer.peek(8)[:8] if hasattr(file, "buffer") else b""
    return next((what for magic, what in COMPRESSED if start.startswith(magic)), None)


def read_report(file, on_settings, on_game, settings, optional_settings=()):
    """The report's fields but per_game, as a dict. per_game must come after each field of settings, and of
    optional_settings where it has them, as the games are read by them: on_settings(fields) is told the
    fields read before per_game, then on_game(entry, line) each game of it in turn, with the line the
    simulator writes it on. Raises BadJson with one line for what is not a report's JSON."""
    form = _other_form(file)
    if form:
        raise BadJson(f"is {form}")
    text = _Text(file)
    first = text.next_character()
    if not first:
        raise BadJson("is empty")
    if first != "{":
        # Only a list is read on, to tell one nested too deeply from any other: what starts otherwise is
        # refused before more of it is read.
        try:
            if first == "[":
                text.value()
        except RecursionError:
            raise BadJson("is nested too deeply to be a report") from None
        except BadJson:
            pass
        raise BadJson("is not the --json report of autoplay_sim")
    text.take("{")
    fields = {}
    games = 0
    while not text.take("}"):
        if fields or games:
            if not text.take(","):
                raise BadJson(f"line {text.line()} is not JSON: {text.rest_of_line()[:80]}")
        key = text.value() if text.next_character() == '"' else None
        if not isinstance(key, str) or not text.take(":"):
            raise BadJson(f"line {text.line()} is not JSON: {text.rest_of_line()[:80]}")
        if key in fields or (key == "per_game" and games):
            raise BadJson(f"line {text.line()}: the key '{key}' appears twice")
        if key in optional_settings and games:
            raise BadJson(f"{key} comes after per_game, which a report gives after it")
        if key != "per_game":
            try:
                fields[key] = text.value()
            except RecursionError:
                raise BadJson("is nested too deeply to be a report") from None
            continue
        missing = [name for name in settings if name not in fields]
        if missing:
            raise BadJson(f"per_game comes before {missing[0]}, which a report gives first")
        if not text.take("["):
            raise BadJson(f"line {text.line()}: per_game is not a list")
        on_settings(fields)
        games = 1  # the key was read, whether or not it holds a game
        count = 0
        while not text.take("]"):
            if count and not text.take(","):
                raise BadJson(f"line {FIRST_GAME_LINE + count - 1} lacks the comma that joins it to the next "
                              f"game")
            try:
                entry = text.value()
            except BadJson:
                # A value that cannot be read leaves the reading at its start.
                raise BadJson(f"line {FIRST_GAME_LINE + count} is not a game: {text.rest_of_line()[:80]}") from None
            except RecursionError:
                raise BadJson("is nested too deeply to be a report") from None
            on_game(entry, FIRST_GAME_LINE + count)
            count += 1
        fields["per_game"] = count
    if text.next_character():
        raise BadJson(f"line {text.line()} follows the report's end: {text.rest_of_line()[:80]}")
    return fields
