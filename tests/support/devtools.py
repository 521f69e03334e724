"""Headless Chromium on a page of its own, driven over the DevTools protocol:
the browser and a static file server on 127.0.0.1, both ended on the way out.
Each wait has a deadline; a browser that fails to start or to answer raises
BrowserError, and is ended, with its profile removed, however it failed."""

import base64
import contextlib
import functools
import http.server
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = "/usr/bin/chromium"
# No name resolves but the loopback's, so that the browser reaches no address but 127.0.0.1.
LOOPBACK_ONLY = "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost"
START_TIMEOUT_S = 30
CALL_TIMEOUT_S = 60
END_TIMEOUT_S = 10
# The driver's own requests go to the browser on 127.0.0.1, never through a proxy of the environment.
NO_PROXY = ["127.0.0.1", "localhost"]
DEVTOOLS_LINE = re.compile(rb"^DevTools listening on ws://[^/]*:(\d+)/", re.MULTILINE)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(directory):
    """A static server for directory on a free port of 127.0.0.1; yields its address."""
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class PageError(Exception):
    """The page answered with an error: a failed command or a thrown exception."""


class BrowserError(Exception):
    """The browser did not start, or did not answer in time, or went away."""


def last_words(said):
    """The last line a program wrote, to end a message with; nothing when it wrote none."""
    lines = said.decode(errors="replace").strip().splitlines()
    return ", its last words: " + lines[-1] if lines else ", saying nothing"


def drain(pipe):
    """Reads a pipe to its end, so that the writer never blocks on it, and closes it."""
    with pipe:
        while pipe.read(65536):
            pass


class Browser:
    """One headless Chromium with a fresh profile, and one tab in it."""

    def __init__(self, width=1024, height=768, flags=()):
        self.profile = tempfile.mkdtemp(prefix="qxstakko-chromium-")
        self.process = None
        self.drainer = None
        self.socket = None
        self.next_id = 0
        self.events = []
        arguments = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     LOOPBACK_ONLY, "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
                     "--force-device-scale-factor=1", "--window-size=%d,%d" % (width, height), *flags,
                     "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        try:
            # A session of its own, so that the helpers it starts can be ended with it.
            self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.PIPE, bufsize=0, start_new_session=True)
            port = self._devtools_port()
            self.socket = websocket.create_connection(self._page_address(port), timeout=CALL_TIMEOUT_S,
                                                      http_no_proxy=NO_PROXY)
            self.call("Page.enable")
            self.call("Runtime.enable")
        except (OSError, websocket.WebSocketException) as error:
            self.close()
            raise BrowserError("%s: %s" % (CHROMIUM, error)) from None
        except BaseException:
            self.close()
            raise

    def _devtools_port(self):
        """The port Chromium's DevTools server listens on, from the line it writes on stderr."""
        deadline = time.monotonic() + START_TIMEOUT_S
        pipe = self.process.stderr
        said = b""
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise BrowserError("%s did not start its DevTools server within %d s" % (CHROMIUM, START_TIMEOUT_S))
            if not select.select([pipe], [], [], remaining)[0]:
                continue
            chunk = pipe.read(65536)
            if not chunk:
                raise self._ended_early(said)
            said += chunk
            listening = DEVTOOLS_LINE.search(said)
            if listening:
                self.drainer = threading.Thread(target=drain, args=(pipe,), daemon=True)
                self.drainer.start()
                return int(listening.group(1))

    def _ended_early(self, said):
        """The error for a browser that closed its stderr before its DevTools server listened."""
        with contextlib.suppress(subprocess.TimeoutExpired):
            self.process.wait(timeout=END_TIMEOUT_S)
        status = "still running" if self.process.returncode is None else "exit status %d" % self.process.returncode
        return BrowserError("%s closed its output before its DevTools server listened (%s)%s"
                            % (CHROMIUM, status, last_words(said)))

    def _page_address(self, port):
        """The DevTools address of the browser's one tab."""
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with opener.open("http://127.0.0.1:%d/json" % port, timeout=CALL_TIMEOUT_S) as answer:
            targets = json.load(answer)
        pages = [target["webSocketDebuggerUrl"] for target in targets if target.get("type") == "page"]
        if not pages:
            raise BrowserError("%s shows no page among its DevTools targets" % CHROMIUM)
        return pages[0]

    def close(self):
        """Ends the browser and removes its profile; once only, so that no pid is signalled after its reuse."""
        if self.socket is not None:
            with contextlib.suppress(OSError, websocket.WebSocketException):
                self.socket.close()
            self.socket = None
        if self.process is not None:
            self._end_process()
            self.process = None
        shutil.rmtree(self.profile, ignore_errors=True)

    def _end_process(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=END_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        # Whatever it started and left behind is still in its session's process group, named by its pid.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.process.pid, signal.SIGKILL)
        if self.drainer is None:
            self.process.stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def call(self, method, **params):
        """The result of a DevTools command; the events that arrive before it are kept in events."""
        self.next_id += 1
        asked = self.next_id
        deadline = time.monotonic() + CALL_TIMEOUT_S
        no_answer = BrowserError("%s: no answer from %s within %d s" % (method, CHROMIUM, CALL_TIMEOUT_S))
        try:
            self.socket.settimeout(CALL_TIMEOUT_S)
            self.socket.send(json.dumps({"id": asked, "method": method, "params": params}))
            while True:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise no_answer
                self.socket.settimeout(remaining)
                message = json.loads(self.socket.recv())
                if message.get("id") == asked:
                    if "error" in message:
                        raise PageError("%s: %s" % (method, message["error"]["message"]))
                    return message["result"]
                if "method" in message:
                    self.events.append(message)
        except websocket.WebSocketTimeoutException:
            raise no_answer from None
        except (OSError, websocket.WebSocketException) as error:
            raise BrowserError("%s: the DevTools connection to %s broke: %s" % (method, CHROMIUM, error)) from None

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, awaited when it is a promise."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise PageError("%s: %s" % (expression, result["exceptionDetails"]["exception"].get("description")))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=10):
        """Waits until expression is true in the page; false when it never was."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            with contextlib.suppress(PageError):
                if self.evaluate(expression):
                    return True
            time.sleep(0.05)
        return False

    def navigate(self, address):
        self.call("Page.navigate", url=address)

    def press(self, key, code, virtual_key, modifiers=0):
        """A key pressed and let go, as a keyboard gives it."""
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=virtual_key,
                      nativeVirtualKeyCode=virtual_key, modifiers=modifiers)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def emulate(self, width, height, scale, touch):
        """A viewport of width x height CSS pixels at scale device pixels each; with touch, a phone's
        coarse pointer and its touch screen."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=touch)
        self.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)

    def touch_down(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])

    def touch_up(self):
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap(self, x, y):
        self.touch_down(x, y)
        self.touch_up()

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
