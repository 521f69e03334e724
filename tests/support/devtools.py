"""Headless Chromium on a page of its own, driven over the DevTools protocol:
the browser and a static file server on 127.0.0.1, both ended on the way out."""

import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = "/usr/bin/chromium"
START_TIMEOUT_S = 30
# No name resolves but the machine's own, so that nothing beyond 127.0.0.1 is reached whatever a page asks.
OFFLINE = "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1, EXCLUDE localhost"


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
    pass


class Browser:
    """One headless Chromium with a fresh profile, and one tab in it."""

    def __init__(self, width=1024, height=768, flags=()):
        self.profile = tempfile.mkdtemp(prefix="qxstakko-chromium-")
        arguments = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
                     "--force-device-scale-factor=1", "--window-size=%d,%d" % (width, height), OFFLINE, *flags,
                     "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.socket = None
        try:
            port = self._devtools_port()
            targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json" % port))
            page = next(target for target in targets if target["type"] == "page")
            self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        except BaseException:
            self.close()
            raise
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _devtools_port(self):
        deadline = time.monotonic() + START_TIMEOUT_S
        for line in self.process.stderr:
            if line.startswith("DevTools listening on ws://"):
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return int(line.split(":")[2].split("/")[0])
            if time.monotonic() > deadline:
                break
        raise PageError("Chromium did not start its DevTools server")

    def close(self):
        if self.socket is not None:
            self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def call(self, method, **params):
        self.next_id += 1
        asked = self.next_id
        self.socket.send(json.dumps({"id": asked, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == asked:
                if "error" in message:
                    raise PageError("%s: %s" % (method, message["error"]["message"]))
                return message["result"]
            if "method" in message:
                self.events.append(message)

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

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
