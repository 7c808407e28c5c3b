"""The browser build played in headless Chromium: its screens, the mouse and
the keys, the page's end state, and the page at other window sizes."""

import unittest

from selenium.webdriver.common.keys import Keys

import page
from page import BUTTONS, PAGE_TIMEOUT, harness

MENU = page.picture("bitmaps/menu.jpg")
HELP = page.picture("bitmaps/ajuda.jpg")
PLAYFIELD = page.picture("bitmaps/bg.jpg")

PLAYFIELD_MARGINS = harness.PLAYFIELD_MARGINS
# A fruit seen in one column this long has stopped moving.
SETTLED = 0.5
# A key's effect is drawn within a few steps; the software renderer's
# screenshots come a few times a second.
KEY_TIMEOUT = 5
# Fruits spawn about every three seconds; a fresh one high up in column 0
# comes within a few.
FRESH_TIMEOUT = 60
# The keys of harness.KEY_BURSTS, named there as xdotool names them.
ARROW_KEYS = {"Right": Keys.ARROW_RIGHT, "Left": Keys.ARROW_LEFT}
# Window sizes other than the canvas's own: narrower and taller, and wider
# and larger.
OTHER_VIEWPORTS = [(640, 520), (1600, 1000)]
# Points of the canvas where neither the menu nor the playfield is black, and
# how many screenshots of each screen are looked at.
LOOKED_AT = [(100, 100), (400, 300), (700, 500)]
SHOTS = 30


def fruit_columns(shot, bottom=None):
    """The columns in which a falling fruit is seen (harness.fruit_columns)."""
    return harness.fruit_columns(shot, PLAYFIELD, bottom)


class PageTest(unittest.TestCase):
    def setUp(self):
        # Bright pixels tell the pictures from the last steps of their fade-ins.
        for picture in (MENU, HELP):
            self.assertTrue(picture.is_bright())
        self.browser = page.open_page(self)

    def wait_for_menu(self):
        return self.browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")

    def start_game(self):
        self.browser.click(*BUTTONS["menuPlay"])
        self.browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield")

    def test_the_menu_is_the_desktop_games_picture_on_an_800_by_600_canvas(self):
        shot = self.wait_for_menu()
        self.assertEqual((shot.width, shot.height), (page.WIDTH, page.HEIGHT))
        self.assertEqual(
            self.browser.driver.execute_script(
                "const c = document.getElementById('canvas'); return [c.width, c.height];"
            ),
            [page.WIDTH, page.HEIGHT],
        )
        self.assertFalse(self.browser.shown("progress"))
        self.assertFalse(self.browser.shown("end"))
        self.assertEqual(self.browser.text("messages"), "")
        self.browser.assert_console_clean()

    def test_help_and_back_to_the_menu(self):
        self.wait_for_menu()
        self.browser.click(*BUTTONS["menuHelp"])
        self.browser.wait_for_screen(HELP, what="the help screen")
        self.browser.click(*BUTTONS["helpBack"])
        self.wait_for_menu()
        self.browser.assert_console_clean()

    def fruit_seen_in(self, bottom=None):
        return fruit_columns(self.browser.screenshot(), bottom)

    def wait_for_fresh_fruit(self, column):
        page.wait_for_fresh_fruit(self.fruit_seen_in, column, FRESH_TIMEOUT)

    def wait_until_settled_in(self, column):
        page.wait_until_settled_in(self.fruit_seen_in, column, SETTLED, KEY_TIMEOUT)

    def test_a_game_started_with_the_mouse_steered_with_the_keys_and_left_by_the_back_arrow(self):
        self.wait_for_menu()
        self.start_game()
        # The first fruit spawns in column 0, each next one where the last was.
        for key, before, after in [(Keys.ARROW_RIGHT, 0, 1), (Keys.ARROW_LEFT, 1, 0)]:
            with self.subTest(key=key, before=before):
                self.wait_for_fresh_fruit(before)
                self.browser.press(key)
                self.wait_until_settled_in(after)
        # Keys pressed at once: a key lost, taken twice or out of its order
        # leaves the fruit in another column (harness.KEY_BURSTS says which).
        for keys, before, after in harness.KEY_BURSTS:
            with self.subTest(keys=keys):
                self.wait_for_fresh_fruit(before)
                self.browser.press(*(ARROW_KEYS[key] for key in keys))
                self.wait_until_settled_in(after)
        self.browser.click(*BUTTONS["playfieldBack"])
        self.wait_for_menu()
        self.browser.assert_console_clean()

    def test_quit_shows_the_end_and_play_again_reloads_to_the_menu(self):
        self.wait_for_menu()
        self.browser.click(*BUTTONS["menuQuit"])
        page.wait_until(lambda: self.browser.shown("end"), 30, "the end of the game on the page")
        self.assertEqual(self.browser.text("end-message"), "O jogo terminou.")
        self.assertEqual(self.browser.text("again"), "Jogar de novo")
        self.assertTrue(
            not self.browser.shown("canvas") or self.browser.covers_canvas("end"),
            "the ended game's canvas is still shown in front",
        )
        self.assertEqual(self.browser.text("messages"), "")
        self.browser.assert_console_clean()
        self.browser.reload_by("again")
        self.wait_for_menu()
        self.assertFalse(self.browser.shown("end"))
        self.browser.click(*BUTTONS["menuHelp"])
        self.browser.wait_for_screen(HELP, what="the help screen after the reload")
        self.browser.assert_console_clean()

    def assert_centred_at_the_games_aspect_ratio(self):
        left, top, width, height = self.browser.canvas_box()
        inner_width, inner_height = self.browser.driver.execute_script("return [innerWidth, innerHeight]")
        self.assertAlmostEqual(width / height, page.WIDTH / page.HEIGHT, delta=0.005)
        self.assertAlmostEqual(left, (inner_width - width) / 2, delta=1)
        self.assertAlmostEqual(top, (inner_height - height) / 2, delta=1)
        self.assertEqual(
            self.browser.driver.execute_script(
                "const c = document.getElementById('canvas'); return [c.width, c.height];"
            ),
            [page.WIDTH, page.HEIGHT],
            "the canvas's own pixels are no longer the game's",
        )

    def test_at_other_window_sizes_the_canvas_is_centred_and_the_buttons_answer_where_drawn(self):
        self.wait_for_menu()
        for viewport in OTHER_VIEWPORTS:
            with self.subTest(viewport=viewport):
                # Each press is made at the scaled size; the screen it leads
                # to is read back at the canvas's own size, pixel for pixel.
                self.browser.set_viewport(*viewport)
                self.assert_centred_at_the_games_aspect_ratio()
                self.browser.click(*BUTTONS["menuHelp"])
                self.browser.set_viewport(*page.NATIVE_VIEWPORT)
                self.browser.wait_for_screen(HELP, what="the help screen")
                self.browser.set_viewport(*viewport)
                self.browser.click(*BUTTONS["helpBack"])
                self.browser.set_viewport(*page.NATIVE_VIEWPORT)
                self.wait_for_menu()
        self.browser.assert_console_clean()


class FramesTest(unittest.TestCase):
    def test_the_page_shows_each_screens_picture_never_black(self):
        # Every step ends with its flip and then a clear to black, and the
        # page has one drawing buffer, which the browser shows whenever it
        # next draws the page: a page that let the clear reach it first would
        # show black frames, or stay black while the game goes on.
        for picture in (MENU, PLAYFIELD):
            for x, y in LOOKED_AT:
                self.assertTrue(any(picture.pixel(x, y)), f"the picture is black at {x}, {y}")
        browser = page.open_page(self)
        browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")
        for screen in ("the menu", "a game"):
            with self.subTest(screen=screen):
                if screen == "a game":
                    browser.click(*BUTTONS["menuPlay"])
                    browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield")
                shots = [browser.screenshot() for _ in range(SHOTS)]
                black = sum(all(not any(shot.pixel(x, y)) for x, y in LOOKED_AT) for shot in shots)
                self.assertEqual(black, 0, f"{black} of {SHOTS} screenshots of {screen} were black")
        browser.assert_console_clean()


if __name__ == "__main__":
    unittest.main()
