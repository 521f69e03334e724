#!/usr/bin/python3
"""A stand-in for Chromium in the driver's own test (devtools_test.py), started
with Chromium's command line and two switches of its own:
  --fake-mode=MODE    silent:  starts a helper, as Chromium does, then says nothing and ignores SIGTERM;
                      exits:   writes one line and exits with status 1 at once;
                      refuses: serves a DevTools page that answers every command with an error;
                      mute:    serves a DevTools page that answers no command.
  --fake-report=FILE  where it writes its profile, then the pids of itself and its helper."""

import base64
import hashlib
import json
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import time

WEBSOCKET_MAGIC = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
CLOSE_OPCODE = 8


def switch(name):
    return next(argument.split("=", 1)[1] for argument in sys.argv if argument.startswith("--%s=" % name))


def read_exact(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_request(connection):
    request = b""
    while b"\r\n\r\n" not in request:
        chunk = connection.recv(4096)
        if not chunk:
            raise EOFError
        request += chunk
    return request


def receive_text(connection):
    """The text of the client's next frame, masked as a client's are; None for a close frame."""
    head = read_exact(connection, 2)
    length = head[1] & 0x7F
    if length == 126:
        length = struct.unpack("!H", read_exact(connection, 2))[0]
    elif length == 127:
        length = struct.unpack("!Q", read_exact(connection, 8))[0]
    mask = read_exact(connection, 4)
    payload = bytes(byte ^ mask[index % 4] for index, byte in enumerate(read_exact(connection, length)))
    return None if head[0] & 0x0F == CLOSE_OPCODE else payload.decode()


def send_text(connection, text):
    data = text.encode()
    length = bytes([len(data)]) if len(data) < 126 else bytes([126]) + struct.pack("!H", len(data))
    connection.sendall(b"\x81" + length + data)


def serve_page(connection, port, answers):
    request = read_request(connection)
    if request.startswith(b"GET /json "):
        body = json.dumps([{"type": "page", "webSocketDebuggerUrl": "ws://127.0.0.1:%d/devtools/page/1" % port}])
        connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: %d\r\n"
                           b"Connection: close\r\n\r\n%s" % (len(body), body.encode()))
        return
    key = re.search(rb"Sec-WebSocket-Key: *(\S+)", request, re.IGNORECASE).group(1)
    accept = base64.b64encode(hashlib.sha1(key + WEBSOCKET_MAGIC).digest())
    connection.sendall(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       b"Sec-WebSocket-Accept: " + accept + b"\r\n\r\n")
    while (text := receive_text(connection)) is not None:
        command = json.loads(text)
        if answers:
            send_text(connection, json.dumps({"id": command["id"],
                                              "error": {"code": -32601, "message": "'%s' wasn't found"
                                                        % command["method"]}}))


def serve_devtools(answers):
    server = socket.create_server(("127.0.0.1", 0))
    port = server.getsockname()[1]
    sys.stderr.write("\nDevTools listening on ws://127.0.0.1:%d/devtools/browser/fake\n" % port)
    sys.stderr.flush()
    while True:
        connection = server.accept()[0]
        with connection:
            try:
                serve_page(connection, port, answers)
            except EOFError:
                pass


def main():
    mode = switch("fake-mode")
    helper = subprocess.Popen(["sleep", "600"]) if mode == "silent" else None
    pids = [os.getpid()] + ([helper.pid] if helper else [])
    with open(switch("fake-report"), "w") as report:
        report.write("%s\n%s\n" % (switch("user-data-dir"), " ".join(map(str, pids))))
    if mode == "silent":
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        while True:
            time.sleep(60)
    if mode == "exits":
        sys.stderr.write("fake chromium: no display\n")
        sys.exit(1)
    serve_devtools(answers=mode == "refuses")


if __name__ == "__main__":
    main()
