#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""HTTPS stand-in for the ECB web server, for the end-to-end suite.

Listens on a loopback address only and serves one feed file under the ECB's
path (and history files under the history feeds' paths), or accepts requests
and never answers them ("hang"). Every request and
every connection the client gives up is written as one line to the log file,
so that a scenario can tell whether and when the program asked for the feed.

The server stops by itself after --lifetime seconds, and a hung request is
held for at most --hold seconds.
"""

import argparse
import http.server
import ipaddress
import os
import socket
import ssl
import sys
import threading
import time

FEED_PATH = "/stats/eurofxref/eurofxref-daily.xml"
HIST90_PATH = "/stats/eurofxref/eurofxref-hist-90d.xml"
HIST_PATH = "/stats/eurofxref/eurofxref-hist.xml"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cert", required=True, help="server certificate chain (PEM)")
    parser.add_argument("--key", required=True, help="server private key (PEM)")
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=443)
    parser.add_argument("--mode", choices=("serve", "hang"), default="serve")
    parser.add_argument("--feed", help="file served at the feed's path (mode serve)")
    parser.add_argument("--hist90", help="file served at the 90-day history's path (mode serve)")
    parser.add_argument("--hist", help="file served at the whole history's path (mode serve)")
    parser.add_argument("--log", required=True, help="request log, one line per event")
    parser.add_argument("--ready", required=True, help="file created once listening")
    parser.add_argument("--lifetime", type=float, default=1800.0)
    parser.add_argument("--hold", type=float, default=120.0)
    return parser.parse_args()


class Log:
    def __init__(self, path):
        self._path = path
        self._lock = threading.Lock()
        self._start = time.monotonic()

    def write(self, text):
        with self._lock, open(self._path, "a", encoding="utf-8") as out:
            out.write("%.3f %s\n" % (time.monotonic() - self._start, text))


def make_handler(options, log):
    files = {}
    if options.mode == "serve":
        for path, name in ((FEED_PATH, options.feed), (HIST90_PATH, options.hist90), (HIST_PATH, options.hist)):
            if name:
                with open(name, "rb") as source:
                    files[path] = source.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "feed-stand-in"

        def log_message(self, fmt, *args):  # the log file is enough
            pass

        def do_GET(self):
            log.write("GET %s host=%s" % (self.path, self.headers.get("Host", "")))
            if options.mode == "hang":
                self._hold()
                return
            body = files.get(self.path.split("?", 1)[0])
            if body is None:
                self._send(404, b"not found\n", "text/plain")
                log.write("status 404")
                return
            self._send(200, body, "text/xml")
            log.write("status 200 bytes=%d" % len(body))

        def _send(self, status, body, content_type):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def _hold(self):
            # Answer nothing; note when the client gives up on the request.
            started = time.monotonic()
            self.connection.settimeout(1.0)
            while time.monotonic() - started < options.hold:
                try:
                    data = self.connection.recv(4096)
                except (socket.timeout, TimeoutError):
                    continue
                except (ssl.SSLError, OSError):
                    data = b""
                if not data:
                    log.write("client-closed after=%.1f" % (time.monotonic() - started))
                    self.close_connection = True
                    return
            log.write("held-until-limit after=%.1f" % (time.monotonic() - started))
            self.close_connection = True

    return Handler


def main():
    options = parse_args()
    if not ipaddress.ip_address(options.address).is_loopback:
        sys.exit("feed_server: refusing to listen on a non-loopback address")
    log = Log(options.log)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True
        allow_reuse_address = True

        def get_request(self):
            sock, address = super().get_request()
            # The handshake runs in the request's own thread (finish_request),
            # so that a client that stalls there holds up nobody else.
            return context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

        def finish_request(self, request, client_address):
            request.settimeout(30)
            try:
                request.do_handshake()
            except (ssl.SSLError, OSError) as error:
                log.write("handshake-failed %s" % (getattr(error, "reason", None) or error.__class__.__name__))
                return
            request.settimeout(None)
            super().finish_request(request, client_address)

        def handle_error(self, request, client_address):
            pass

    server = Server((options.address, options.port), make_handler(options, log))
    threading.Timer(options.lifetime, server.shutdown).start()
    with open(options.ready, "w", encoding="utf-8") as ready:
        ready.write(str(os.getpid()))
    log.write("listening %s:%d mode=%s" % (options.address, options.port, options.mode))
    server.serve_forever()


if __name__ == "__main__":
    main()
