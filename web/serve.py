#!/usr/bin/env python3
"""Serves a folder of the browser build on 127.0.0.1 with a plain static
server, prints its address and opens it in the default browser when there is
a desktop to show one.

  web/serve.py FOLDER
"""

import functools
import http.server
import os
import sys
import webbrowser

FIRST_PORT = 8000


class Handler(http.server.SimpleHTTPRequestHandler):
    """Static files, with the types browsers insist on: they compile
    WebAssembly as it streams in only when served as such."""

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", cache_control(self.path))
        super().end_headers()


def cache_control(path):
    """How long a browser may keep a file: the files in a build's folder are
    named by their content and never change; the page, its worker, manifest
    and icons, fetched by fixed names, are asked of the server every time, so
    that a new version is taken as soon as it is published."""
    folder = path.split("?")[0].lstrip("/").rpartition("/")[0]
    return "public, max-age=31536000, immutable" if folder else "no-cache"


def bind(folder):
    """A server on the first free port from FIRST_PORT."""
    handler = functools.partial(Handler, directory=folder)
    for port in range(FIRST_PORT, FIRST_PORT + 100):
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError:
            continue
    sys.exit("web/serve.py: no free port from %d" % FIRST_PORT)


def main(argv):
    if len(argv) != 1 or not os.path.isfile(os.path.join(argv[0], "index.html")):
        sys.exit(__doc__)
    server = bind(argv[0])
    address = "http://127.0.0.1:%d/" % server.server_address[1]
    print("Zimbrello is served at %s (Ctrl+C stops it)" % address, flush=True)
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        webbrowser.open(address)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv[1:])
