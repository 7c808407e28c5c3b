"""Helpers of the tests of the page where games hosts put it: a server that
a test can stop, a page of another origin that frames the game, and the
game seen through that frame."""

import functools
import http.server
import os
import tempfile
import threading

import page


class Server:
    """The folder served on 127.0.0.1 until stop() or the test's end."""

    def __init__(self, test, folder):
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(page.QuietHandler, directory=folder)
        )
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.running = True
        test.addCleanup(self.stop)

    def stop(self):
        if self.running:
            self.running = False
            self.server.shutdown()
            self.server.server_close()


# A host's page: the game in a frame at its own size, at the top of a page
# far taller than the window, which keys could scroll.
HOST_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>Host</title><link rel="icon" href="data:,"></head>
<body style="margin: 0; background: #fff">
<iframe id="frame" src="{address}" width="{width}" height="{height}"
  style="display: block; border: 0" allow="fullscreen; autoplay"></iframe>
<div style="height: 4000px">Other content</div>
</body></html>
"""
HOST_VIEWPORT = (1000, 800)


def serve_host_page(test, address):
    """A page of another origin (another port) with the game at address in a frame."""
    folder = tempfile.mkdtemp(prefix="zimbrello-host-")
    test.addCleanup(lambda: [os.remove(os.path.join(folder, "index.html")), os.rmdir(folder)])
    with open(os.path.join(folder, "index.html"), "w") as host:
        host.write(HOST_PAGE.format(address=address, width=page.WIDTH, height=page.HEIGHT))
    return Server(test, folder)


class FramedBrowser(page.Browser):
    """The host's page: the game's canvas is read and pressed through its
    frame, which it fills at its own size, with the top page's input events."""

    CANVAS_ID = "frame"

    def scroll_position(self):
        return self.driver.execute_script("return [scrollX, scrollY]")

    def in_frame(self, script):
        """A script's result inside the game's frame."""
        self.driver.switch_to.frame(self.element("frame"))
        try:
            return self.driver.execute_script(script)
        finally:
            self.driver.switch_to.default_content()


def open_framed_page(test):
    """The game served on one origin, framed by a host's page on another,
    open in Chromium."""
    game = Server(test, page.SITE)
    host = serve_host_page(test, game.address)
    browser = FramedBrowser(test, page.start_chromium(test), host.address)
    browser.driver.get("about:blank")
    page.resize_window(browser.driver, *HOST_VIEWPORT)
    browser.open()
    return browser
