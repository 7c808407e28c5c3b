"""The page where games hosts and phones put it: the zip that hosts take,
the game inside another page's frame, full screen, and offline play once
the page has been loaded."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import zipfile

from selenium.webdriver.common.keys import Keys

import hosts
import page
import serve
import touch
from page import BUTTONS, PAGE_TIMEOUT, harness
from test_page import HELP, MENU, PLAYFIELD, PLAYFIELD_MARGINS, fruit_columns

ZIP = os.path.join(page.ROOT, "build-web", "zimbrello-web.zip")
# Games hosts refuse a file of 10 MB or more in the zip.
MOST_BYTES = 10 * 1000 * 1000
# A file that names another: where the page's files are named.
PAGE_FILES = ["index.html", "sw.js", "manifest.json"]
# Keys reach the game or not; how soon is no matter here. On a busy machine a
# screenshot of the page alone can take seconds.
KEYS_SHOWN = 30
# A host's frame wide at 16:9, and one upright as on a phone; both inside
# the host's window.
FRAME_16_9 = (960, 540)
FRAME_UPRIGHT = (360, 640)
# The touch controls, and the least a thumb needs of them.
FRAME_CONTROLS = ["Esquerda", "Direita", "Descer"]
THUMB = 44


def inside(box, outer):
    """Whether a box (left, top, width, height) lies within another, to a pixel."""
    return (
        box[0] >= outer[0] - 1 and box[1] >= outer[1] - 1
        and box[0] + box[2] <= outer[0] + outer[2] + 1 and box[1] + box[3] <= outer[1] + outer[3] + 1
    )


def box_middle(box):
    left, top, width, height = box
    return round(left + width / 2), round(top + height / 2)


def named_files():
    """The files that the page's own files name, by their paths in the
    page's folder: the page's scripts, icon and manifest, the worker's list,
    the manifest's icons, and what the game's scripts load, which the page
    finds in the build's folder."""
    key = page.build_key(page.SITE)

    def text(name):
        with open(os.path.join(page.SITE, name)) as file:
            return file.read()

    named = set(re.findall(r'(?:src|href)="([^"]+)"', text("index.html")))
    worker_list = text("sw.js").split("const FILES = [")[1].split("];")[0]
    named |= {name.replace("${BUILD}", key) for name in re.findall(r'["`]([^"`]+)["`]', worker_list)}
    named |= {icon["src"] for icon in json.loads(text("manifest.json"))["icons"]}
    named |= set(re.findall(r'register\("([^"]+)"\)', text(f"{key}/play.js")))
    loaded = text(f"{key}/zimbrello-data.js") + text(f"{key}/zimbrello.js")
    named |= {f"{key}/{name}" for name in re.findall(r'"([^"]+\.(?:js|data|wasm))"', loaded)}
    return named - {"./"}


class ZipTest(unittest.TestCase):
    def test_the_zip_holds_the_page_with_index_html_at_its_root(self):
        with zipfile.ZipFile(ZIP) as archive:
            entries = [entry for entry in archive.infolist() if not entry.is_dir()]
        names = {entry.filename for entry in entries}
        self.assertIn("index.html", names)
        self.assertEqual(names, page.site_files(), "the zip is not the built page's folder")
        for entry in entries:
            with self.subTest(name=entry.filename):
                parts = entry.filename.split("/")
                self.assertEqual(entry.filename, entry.filename.lower())
                self.assertNotIn("\\", entry.filename)
                self.assertNotEqual(parts[0], "", "an absolute path")
                self.assertNotIn("..", parts)
                self.assertLess(entry.file_size, MOST_BYTES)
        print("the zip's files: " + ", ".join(f"{e.filename} {e.file_size / 1e6:.2f} MB" for e in entries))

    def test_the_page_names_its_files_by_relative_paths_that_are_in_the_zip(self):
        named = named_files()
        key = page.build_key(page.SITE)
        for expected in ("play.js", "zimbrello.js", "zimbrello-data.js", "zimbrello.wasm", "zimbrello.data"):
            self.assertIn(f"{key}/{expected}", named)
        for expected in ("sw.js", "manifest.json", "icon.png"):
            self.assertIn(expected, named)
        with zipfile.ZipFile(ZIP) as archive:
            names = set(archive.namelist())
        for name in named:
            with self.subTest(name=name):
                self.assertNotRegex(name, r"^(/|[a-z]+:)", "not a relative path")
                self.assertIn(name, names)


class FrameTest(unittest.TestCase):
    def give_the_keys_to_the_host(self, browser, press_at):
        """The game's frame has the keys from its load on; a press on the
        host's own content takes them, and only a press in the frame can
        give them back."""
        press_at(*hosts.HOST_POINT)
        self.assertFalse(browser.frame_has_keys(), "the host's page did not take the keys")

    def test_in_another_pages_frame_a_click_gives_the_keys_and_they_never_scroll_the_page(self):
        browser = hosts.open_framed_page(self)
        browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu in the frame")
        self.assertEqual(browser.in_frame("return [innerWidth, innerHeight]"), [page.WIDTH, page.HEIGHT])
        self.give_the_keys_to_the_host(browser, browser.click_at)
        browser.click(*BUTTONS["menuPlay"])
        browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield in the frame")
        # The first fruit falls in column 0; nothing else was pressed.
        page.wait_until(lambda: fruit_columns(browser.screenshot(), harness.FRESH_BOTTOM) == [0], 60, "a fruit high up in column 0")
        browser.press(Keys.SPACE, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertEqual(browser.scroll_position(), [0, 0], "the host's page scrolled")
        self.assertEqual(browser.in_frame("return [scrollX, scrollY]"), [0, 0], "the frame's page scrolled")
        page.wait_until(lambda: fruit_columns(browser.screenshot()) == [2], KEYS_SHOWN, "the fruit moved to column 2")
        browser.assert_console_clean()

    def test_in_another_pages_frame_on_a_touch_screen_a_tap_gives_the_keys(self):
        # A tablet with a keyboard, the frame at the game's size, wide (16:9)
        # and upright (a phone's): the picture fits the frame at the game's
        # aspect ratio, the touch controls are beside it inside the frame,
        # and a tap on the picture or on a control plays.
        for frame in [(page.WIDTH, page.HEIGHT), FRAME_16_9, FRAME_UPRIGHT]:
            with self.subTest(frame=frame):
                try:
                    self.assert_played_by_touch_in_a_frame(frame)
                finally:
                    self.doCleanups()  # this case's servers and browser, before the next

    def assert_played_by_touch_in_a_frame(self, frame):
        browser = hosts.open_framed_page(self, touch_screen=True, frame=frame)
        touch.wait_for_screen(browser, "menu", PAGE_TIMEOUT)
        frame_box = browser.frame_box()
        picture = browser.canvas_box()
        self.assertAlmostEqual(picture[2] / picture[3], page.WIDTH / page.HEIGHT, delta=0.01)
        boxes = {"the picture": picture}
        boxes.update({name: browser.control_box(name) for name in FRAME_CONTROLS})
        for name, box in boxes.items():
            self.assertTrue(inside(box, frame_box), f"{name} at {box} is not inside the frame {frame_box}")
            if name != "the picture":
                self.assertGreaterEqual(min(box[2:]), THUMB, name)
                self.assertFalse(touch.overlap(box, picture), f"{name} at {box} overlaps the picture {picture}")
        self.give_the_keys_to_the_host(browser, lambda x, y: touch.tap_at(browser, x, y))
        touch.tap_game(browser, *BUTTONS["menuPlay"])
        touch.wait_for_screen(browser, "playfield")
        page.wait_until(
            lambda: touch.fruit_columns(browser.screenshot(), harness.FRESH_BOTTOM) == [0], 60, "a fruit high up in column 0"
        )
        browser.press(Keys.ARROW_RIGHT)
        touch.tap_at(browser, *box_middle(browser.control_box("Direita")))
        page.wait_until(lambda: touch.fruit_columns(browser.screenshot()) == [2], KEYS_SHOWN, "the fruit moved to column 2")
        browser.assert_console_clean()


class FullScreenTest(unittest.TestCase):
    def assert_fills_the_screen_at_the_games_aspect_ratio(self, browser):
        screen = browser.driver.execute_script("return [innerWidth, innerHeight]")
        left, top, width, height = browser.canvas_box()
        self.assertAlmostEqual(width / height, page.WIDTH / page.HEIGHT, delta=0.01)
        self.assertTrue(abs(width - screen[0]) <= 1 or abs(height - screen[1]) <= 1, f"{width}x{height} on {screen}")

    def fullscreen_element(self, browser):
        return browser.driver.execute_script("return document.fullscreenElement && document.fullscreenElement.id")

    def test_the_button_enters_and_leaves_full_screen_and_the_game_answers_there(self):
        browser = page.open_page(self, viewport=(1280, 720))
        touch.wait_for_screen(browser, "menu", PAGE_TIMEOUT)
        button = touch.control(browser, "Ecrã inteiro")
        self.assertFalse(touch.overlap(touch.box(button), browser.canvas_box()))
        button.click()
        page.wait_until(lambda: self.fullscreen_element(browser) == "game", 10, "full screen")
        self.assert_fills_the_screen_at_the_games_aspect_ratio(browser)
        browser.click(*BUTTONS["menuHelp"])
        touch.wait_for_screen(browser, "help")
        touch.control(browser, "Sair do ecrã inteiro").click()
        page.wait_until(lambda: self.fullscreen_element(browser) is None, 10, "full screen left")
        browser.click(*BUTTONS["helpBack"])
        touch.wait_for_screen(browser, "menu")
        browser.assert_console_clean()

    def test_tapped_on_a_phone_full_screen_holds_the_picture_and_the_controls(self):
        leave_by = {
            "its button": lambda browser: touch.tap(browser, touch.control(browser, "Sair do ecrã inteiro")),
            "Escape": lambda browser: browser.press(Keys.ESCAPE),
        }
        for viewport, leaving in [(touch.LANDSCAPE, "its button"), (touch.PORTRAIT, "Escape")]:
            with self.subTest(viewport=viewport, left_by=leaving):
                browser = touch.open_phone_page(self, viewport)
                touch.wait_for_screen(browser, "menu", PAGE_TIMEOUT)
                touch.tap(browser, touch.control(browser, "Ecrã inteiro"))
                page.wait_until(lambda: self.fullscreen_element(browser) == "game", 10, "full screen")
                self.assert_fills_the_screen_at_the_games_aspect_ratio(browser)
                self.assertTrue({"Esquerda", "Direita", "Descer"} <= touch.shown_buttons(browser))
                touch.tap_game(browser, *BUTTONS["menuHelp"])
                touch.wait_for_screen(browser, "help")
                leave_by[leaving](browser)
                page.wait_until(lambda: self.fullscreen_element(browser) is None, 10, "full screen left")
                browser.assert_console_clean()
                self.doCleanups()  # this case's server and browser, before the next


class OfflineTest(unittest.TestCase):
    def test_after_a_first_visit_the_page_loads_and_plays_with_the_server_stopped(self):
        server = hosts.Server(self, page.SITE)
        browser = page.Browser(self, page.start_chromium(self), server.address)
        browser.driver.get("about:blank")
        page.resize_window(browser.driver, *page.NATIVE_VIEWPORT)
        browser.open()
        browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")
        page.wait_until(
            lambda: browser.driver.execute_script("return navigator.serviceWorker.controller !== null"),
            PAGE_TIMEOUT,
            "the page's files kept",
        )
        server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(server.address, timeout=5)
        browser.driver.refresh()
        browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu offline")
        browser.click(*BUTTONS["menuHelp"])
        browser.wait_for_screen(HELP, what="the help screen offline")
        browser.click(*BUTTONS["helpBack"])
        browser.wait_for_screen(MENU, what="the menu offline")
        browser.click(*BUTTONS["menuPlay"])
        browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield offline")
        page.wait_until(lambda: fruit_columns(browser.screenshot(), harness.FRESH_BOTTOM) == [0], 60, "a fruit high up in column 0")
        browser.press(Keys.ARROW_RIGHT)
        page.wait_until(lambda: fruit_columns(browser.screenshot()) == [1], KEYS_SHOWN, "the fruit moved to column 1")
        browser.assert_console_clean()


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def alpha_channel(path):
    """A picture's alpha, one byte a pixel."""
    return subprocess.run(
        [harness.CONVERT, path, "-alpha", "extract", "-depth", "8", "gray:-"], check=True, capture_output=True, timeout=30
    ).stdout


class InstallTest(unittest.TestCase):
    def test_the_manifests_icons_are_the_sizes_it_says_and_the_maskable_one_is_filled_to_its_edges(self):
        with open(os.path.join(page.SITE, "manifest.json")) as file:
            icons = json.load(file)["icons"]
        for icon in icons:
            with self.subTest(icon=icon["src"]):
                width, height = png_size(os.path.join(page.SITE, icon["src"]))
                self.assertEqual(icon["sizes"], f"{width}x{height}")
        sizes = {int(icon["sizes"].split("x")[0]) for icon in icons if icon.get("purpose", "any") == "any"}
        self.assertTrue({192, 512} <= sizes, sizes)
        maskable = [icon["src"] for icon in icons if icon.get("purpose") == "maskable"]
        self.assertEqual(len(maskable), 1)
        # A home screen cuts its shape anywhere out of it: no pixel may show through.
        alpha = alpha_channel(os.path.join(page.SITE, maskable[0]))
        self.assertEqual(min(alpha), 255, "the maskable icon has see-through pixels")

    def test_chromium_finds_the_page_installable_and_it_describes_itself(self):
        browser = page.open_page(self)
        browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")
        page.wait_until(
            lambda: browser.driver.execute_script("return navigator.serviceWorker.controller !== null"),
            PAGE_TIMEOUT,
            "the page's worker in control",
        )
        report = browser.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(report["installabilityErrors"], [])
        # What search engines and hosts' listings show of the page.
        description = browser.driver.execute_script(
            "const meta = document.querySelector('meta[name=description]'); return meta && meta.content"
        )
        self.assertGreater(len(description or ""), 50, "no description of the page")
        browser.assert_console_clean()


# The files of a build that a load of the page fetches.
BUILD_FILES = ["play.js", "zimbrello-data.js", "zimbrello.js", "zimbrello.wasm", "zimbrello.data"]
# Files a month old: without being told otherwise, a browser keeps them for
# days without asking the server again.
PUBLISHED_AGO = 30 * 24 * 3600


def publish(site, folder):
    """Puts a build's files in the folder that a server serves, replacing
    what was there, dated a month back."""
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    shutil.copytree(site, folder, dirs_exist_ok=True)
    dated = time.time() - PUBLISHED_AGO
    for name in page.site_files(folder):
        os.utime(os.path.join(folder, name), (dated, dated))


class NewVersionTest(unittest.TestCase):
    def test_the_server_asks_for_the_page_to_be_revalidated_and_keeps_a_builds_files(self):
        for path, expected in [
            ("/", "no-cache"),
            ("/index.html", "no-cache"),
            ("/sw.js", "no-cache"),
            ("/manifest.json", "no-cache"),
            ("/icon.png", "no-cache"),
            ("/build-0123456789abcdef/zimbrello.wasm", "public, max-age=31536000, immutable"),
            ("/build-0123456789abcdef/play.js?v=1", "public, max-age=31536000, immutable"),
        ]:
            with self.subTest(path=path):
                self.assertEqual(serve.cache_control(path), expected)

    def loaded_build_files(self, browser):
        """The build files that the page has loaded since it was opened, by
        their paths under the server's address."""
        names = browser.driver.execute_script(
            "return performance.getEntriesByType('resource').map((entry) => entry.name)"
        )
        address = browser.address
        return {name[len(address):] for name in names if name.startswith(address) and name.endswith((".js", ".wasm", ".data"))}

    def assert_whole(self, browser, key):
        self.assertEqual(self.loaded_build_files(browser), {f"{key}/{name}" for name in BUILD_FILES})

    def kept_builds(self, browser):
        return browser.driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.serviceWorker.getRegistration().then(async (registration) => done({"
            "  caches: (await caches.keys()).sort(),"
            "  settled: !!(registration && registration.active && !registration.installing && !registration.waiting"
            "    && navigator.serviceWorker.controller),"
            "}));"
        )

    def wait_until_kept_alone(self, browser, key):
        expected = {"caches": [f"zimbrello-{key}"], "settled": True}
        page.wait_until(lambda: self.kept_builds(browser) == expected, PAGE_TIMEOUT, f"build {key} kept alone")

    def test_a_new_build_published_at_the_same_address_is_loaded_whole_online_and_offline(self):
        # Build B tells itself from A by its menu: the help screen's picture.
        new = page.site_with_data(
            self,
            lambda data: shutil.copyfile(os.path.join(data, "bitmaps", "ajuda.jpg"), os.path.join(data, "bitmaps", "menu.jpg")),
        )
        old_key, new_key = page.build_key(page.SITE), page.build_key(new)
        folder = tempfile.mkdtemp(prefix="zimbrello-published-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        publish(page.SITE, folder)
        server = hosts.Server(self, folder)
        browser = page.Browser(self, page.start_chromium(self), server.address)
        browser.driver.get("about:blank")
        page.resize_window(browser.driver, *page.NATIVE_VIEWPORT)
        browser.open()
        browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="build A's menu")
        self.assert_whole(browser, old_key)
        self.wait_until_kept_alone(browser, old_key)

        publish(new, folder)
        for how, load in [("opened again", browser.open), ("reloaded", browser.driver.refresh)]:
            with self.subTest(online=how):
                load()
                browser.wait_for_screen(HELP, PAGE_TIMEOUT, what=f"build B's menu, {how}")
                self.assert_whole(browser, new_key)
        self.wait_until_kept_alone(browser, new_key)

        server.stop()
        browser.open()
        browser.wait_for_screen(HELP, PAGE_TIMEOUT, what="build B's menu offline")
        self.assert_whole(browser, new_key)
        browser.click(*BUTTONS["menuPlay"])
        browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="build B's playfield offline")
        browser.assert_console_clean()


if __name__ == "__main__":
    unittest.main()
