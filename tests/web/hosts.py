"""Helpers of the tests of the page where games hosts put it: a server that
a test can stop, a page of another origin that frames the game, and the
game seen through that frame."""

import functools
import http.server
import os
import tempfile
import threading

import page
import touch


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
# A point on the host's own content, below the frame.
HOST_POINT = (HOST_VIEWPORT[0] // 2, HOST_VIEWPORT[1] - 50)


def serve_host_page(test, address, frame):
    """A page of another origin (another port) with the game at address in a
    frame of the given size (width, height)."""
    folder = tempfile.mkdtemp(prefix="zimbrello-host-")
    test.addCleanup(lambda: [os.remove(os.path.join(folder, "index.html")), os.rmdir(folder)])
    with open(os.path.join(folder, "index.html"), "w") as host:
        host.write(HOST_PAGE.format(address=address, width=frame[0], height=frame[1]))
    return Server(test, folder)


class FramedBrowser(page.Browser):
    """The host's page: the game's canvas is read and pressed through its
    frame, with the top page's input events."""

    CANVAS_ID = "frame"

    def canvas_box(self):
        """The game's canvas in the viewport: its box in the frame's page
        (which it fills but for the touch controls) moved by the frame's,
        which has no border."""
        frame_left, frame_top, _, _ = super().canvas_box()
        left, top, width, height = self.in_frame(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];"
        )
        return [frame_left + left, frame_top + top, width, height]

    def scroll_position(self):
        return self.driver.execute_script("return [scrollX, scrollY]")

    def wakes(self):
        return self.in_frame(page.WAKES)

    def control_box(self, name):
        """The box, in the viewport, of the frame's one shown button whose
        accessible name is name."""
        frame_left, frame_top, _, _ = super().canvas_box()
        boxes = self.in_frame(
            "return [...document.querySelectorAll('button')]"
            f".filter((b) => b.offsetParent !== null && b.getAttribute('aria-label') === {name!r})"
            ".map((b) => { const r = b.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });"
        )
        if len(boxes) != 1:
            raise AssertionError(f"{len(boxes)} buttons named {name!r} are shown in the frame")
        left, top, width, height = boxes[0]
        return [frame_left + left, frame_top + top, width, height]

    def frame_box(self):
        return super().canvas_box()

    def frame_has_keys(self):
        return self.in_frame("return document.hasFocus()")

    def in_frame(self, script):
        """A script's result inside the game's frame."""
        self.driver.switch_to.frame(self.element("frame"))
        try:
            return self.driver.execute_script(script)
        finally:
            self.driver.switch_to.default_content()


def open_framed_page(test, touch_screen=False, frame=(page.WIDTH, page.HEIGHT)):
    """The game served on one origin, framed by a host's page on another in
    a frame of the given size, open in Chromium; on a touch screen, if
    asked, as a tablet's."""
    game = Server(test, page.SITE)
    host = serve_host_page(test, game.address, frame)
    browser = FramedBrowser(test, page.start_chromium(test), host.address)
    browser.driver.get("about:blank")
    page.resize_window(browser.driver, *HOST_VIEWPORT)
    if touch_screen:
        touch.emulate_touch_screen(browser.driver)
    browser.open()
    return browser
