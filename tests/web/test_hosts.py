"""The page where games hosts and phones put it: the zip that hosts take,
the game inside another page's frame, full screen, and offline play once
the page has been loaded."""

import json
import os
import re
import unittest
import urllib.error
import urllib.request
import zipfile

from selenium.webdriver.common.keys import Keys

import hosts
import page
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


def site_files():
    """Every file of the built page, by its path inside the folder."""
    found = set()
    for folder, _, files in os.walk(page.SITE):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), page.SITE))
    return found


def named_files():
    """The files that the page's own files name: the page's scripts, icon
    and manifest, the worker's list, the manifest's icons."""
    def text(name):
        with open(os.path.join(page.SITE, name)) as file:
            return file.read()

    named = set(re.findall(r'(?:src|href)="([^"]+)"', text("index.html")))
    named |= set(re.findall(r'"([^"]+)"', text("sw.js").split("const FILES = [")[1].split("]")[0]))
    named |= {icon["src"] for icon in json.loads(text("manifest.json"))["icons"]}
    named |= set(re.findall(r'register\("([^"]+)"\)', text("play.js")))
    named |= set(re.findall(r'"([^"]+\.(?:js|data|wasm))"', text("zimbrello-data.js") + text("zimbrello.js")))
    return named - {"./"}


class ZipTest(unittest.TestCase):
    def test_the_zip_holds_the_page_with_index_html_at_its_root(self):
        with zipfile.ZipFile(ZIP) as archive:
            entries = [entry for entry in archive.infolist() if not entry.is_dir()]
        names = {entry.filename for entry in entries}
        self.assertIn("index.html", names)
        self.assertEqual(names, site_files(), "the zip is not the built page's folder")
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
        for expected in ("play.js", "zimbrello.js", "zimbrello-data.js", "zimbrello.wasm", "zimbrello.data", "sw.js"):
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
        # A tablet with a keyboard.
        browser = hosts.open_framed_page(self, touch_screen=True)
        touch.wait_for_screen(browser, "menu", PAGE_TIMEOUT)
        self.give_the_keys_to_the_host(browser, lambda x, y: touch.tap_at(browser, x, y))
        touch.tap_game(browser, *BUTTONS["menuPlay"])
        touch.wait_for_screen(browser, "playfield")
        page.wait_until(
            lambda: touch.fruit_columns(browser.screenshot(), harness.FRESH_BOTTOM) == [0], 60, "a fruit high up in column 0"
        )
        browser.press(Keys.ARROW_RIGHT)
        page.wait_until(lambda: touch.fruit_columns(browser.screenshot()) == [1], KEYS_SHOWN, "the fruit moved to column 1")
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
        browser = touch.open_phone_page(self, touch.LANDSCAPE)
        touch.wait_for_screen(browser, "menu", PAGE_TIMEOUT)
        touch.tap(browser, touch.control(browser, "Ecrã inteiro"))
        page.wait_until(lambda: self.fullscreen_element(browser) == "game", 10, "full screen")
        self.assert_fills_the_screen_at_the_games_aspect_ratio(browser)
        self.assertTrue({"Esquerda", "Direita", "Descer"} <= touch.shown_buttons(browser))
        touch.tap_game(browser, *BUTTONS["menuHelp"])
        touch.wait_for_screen(browser, "help")
        touch.tap(browser, touch.control(browser, "Sair do ecrã inteiro"))
        page.wait_until(lambda: self.fullscreen_element(browser) is None, 10, "full screen left")
        browser.assert_console_clean()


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


if __name__ == "__main__":
    unittest.main()
