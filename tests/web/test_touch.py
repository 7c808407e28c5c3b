"""The page played by touch alone, on a phone's screen upright and held
wide: the controls beside the picture, every button of every screen tapped
where it is drawn, the fruit steered with the controls, whole games; the
shortest tap, and touches that the browser cancels."""

import time
import unittest

import page
import touch
from page import BUTTONS, PAGE_TIMEOUT, harness
from touch import LANDSCAPE, PORTRAIT

CONTROLS = ["Esquerda", "Direita", "Descer"]
# A thumb's size, at least, and the full-screen button's.
THUMB = 44
# The keys that the page hands the game, as they reach the window, and the
# page's audio contexts, recorded from before the page's own scripts run.
KEY_LOG = """
window.__keys = [];
for (const type of ["keydown", "keyup"]) {
  window.addEventListener(type, (event) => window.__keys.push([type, event.key, event.keyCode]), true);
}
window.__audioContexts = [];
const BrowserAudioContext = window.AudioContext;
window.AudioContext = class extends BrowserAudioContext {
  constructor(...options) {
    super(...options);
    window.__audioContexts.push(this);
  }
};
"""
# The mouse presses and releases that the page sends the game for touches on
# the picture, as they reach the window, each with the touch event in whose
# handling the page sent it (null: later, from a timer), its time in ms and
# its point in the viewport.
PRESS_LOG = """
(() => {
  window.__presses = [];
  let handling = null;
  const browserSetTimeout = window.setTimeout;
  for (const type of ["touchstart", "touchend", "touchcancel"]) {
    window.addEventListener(type, () => {
      handling = type;
      browserSetTimeout(() => { handling = null; });
    }, true);
  }
  for (const type of ["mousedown", "mouseup"]) {
    window.addEventListener(type, (event) => {
      window.__presses.push([type, handling, performance.now(), event.clientX, event.clientY]);
    }, true);
  }
})();
"""
# The back arrow is smaller than a thumb on a phone: a tap anywhere in this
# square (CSS pixels) from the picture's top left-hand corner, which holds
# the arrow at a phone's sizes, presses it; a tap twice as far goes where it
# is. Points near the square's edges, from its corner.
THUMB_TARGET = 44
NEAR_THE_TARGETS_EDGES = [(1, 1), (THUMB_TARGET - 1, 1), (1, THUMB_TARGET - 1), (THUMB_TARGET - 1, THUMB_TARGET - 1)]
BEYOND_THE_TARGET = [(2 * THUMB_TARGET, THUMB_TARGET // 2), (THUMB_TARGET // 2, 2 * THUMB_TARGET)]
BACK_ARROW = harness.catalogue()["buttons"]["playfieldBack"]
# Taps as short as they come, the finger lifted as soon as it is down, on a
# button of each screen and the screen that it leads to. The game looks at
# the mouse once a step: the page holds each press at least this long, six
# steps, so that a step late on a busy phone still sees it.
SHORTEST_TAPS = [("menuHelp", "help"), ("helpBack", "menu"), ("menuPlay", "playfield")]
HELD_AT_LEAST = 0.1
# The menu's middle, where no button is.
NO_BUTTON = (page.WIDTH // 2, page.HEIGHT // 2)
# A control held this long before its touch is cancelled.
HELD_BEFORE_CANCEL = 0.3
# Taps on the controls, from the column where a fruit spawns (the first in
# column 0, each next one where the last one fell), and the column where
# they leave it; past the last column a press goes nowhere. From 0, RIGHT
# twice ends in 2, in 1 with a press lost and in 3 with one doubled. From
# 2, RIGHT, RIGHT, LEFT ends in 2, in 3 with the last two taken in the
# other order or LEFT lost, in 1 with LEFT doubled.
SEQUENCES = [(0, ["Direita", "Direita"], 2), (2, ["Direita", "Direita", "Esquerda"], 2)]
ARROWS = {"Esquerda": ("ArrowLeft", 37), "Direita": ("ArrowRight", 39)}
# Fruits spawn about every three seconds; one high up in column 0 comes
# within a few. A tapped control moves it within a few steps.
FRESH_TIMEOUT = 60
KEY_TIMEOUT = 5
SETTLED = 0.5
# Fruits dropped into one cup, DOWN held, until a cup without enough
# matches ends the game: each cup of four costs lives unless all match.
GAME_OVER_TIMEOUT = 240
DOWN_HOLD = 1.0


class TouchTest(unittest.TestCase):
    def open(self, viewport):
        self.browser = touch.open_phone_page(self, viewport, before_load=KEY_LOG + PRESS_LOG)
        touch.wait_for_screen(self.browser, "menu", PAGE_TIMEOUT)

    def keys_sent(self):
        return self.browser.driver.execute_script("return window.__keys.splice(0)")

    def next_logged(self, log, count):
        """Waits until the page's log window[log] holds count entries; returns
        them, and any that came with them."""
        return page.wait_until(
            lambda: self.browser.driver.execute_script(f"return window.{log}.length >= {count} && window.{log}.splice(0)"),
            KEY_TIMEOUT,
            f"{count} entries in the page's {log}",
        )

    def assert_beside_the_picture(self, viewport):
        """The controls and the full-screen button are shown, a thumb's size
        at least, inside the viewport, and overlap neither the picture nor
        each other; the picture keeps the game's aspect ratio."""
        width, height = viewport
        canvas = self.browser.canvas_box()
        self.assertAlmostEqual(canvas[2] / canvas[3], page.WIDTH / page.HEIGHT, delta=0.01)
        boxes = {"the picture": canvas}
        for name in CONTROLS + ["Ecrã inteiro"]:
            boxes[name] = touch.box(touch.control(self.browser, name))
        for name, (left, top, w, h) in boxes.items():
            self.assertGreaterEqual(min(w, h), THUMB if name != "the picture" else 1, name)
            self.assertTrue(left >= 0 and top >= 0 and left + w <= width and top + h <= height, f"{name} at {boxes[name]}")
        names = list(boxes)
        for i, a in enumerate(names):
            for b in names[i + 1 :]:
                self.assertFalse(touch.overlap(boxes[a], boxes[b]), f"{a} {boxes[a]} overlaps {b} {boxes[b]}")

    def test_the_controls_are_beside_the_picture_upright_and_wide(self):
        self.open(PORTRAIT)
        # Sized by the viewport that a phone's browser leaves with its bars shown.
        view = self.browser.driver.execute_script(
            "const style = getComputedStyle(document.documentElement);"
            "return ['--view-width', '--view-height'].map((name) => style.getPropertyValue(name).trim());"
        )
        self.assertEqual(view, ["100svw", "100svh"])
        for viewport in (PORTRAIT, LANDSCAPE, PORTRAIT):
            with self.subTest(viewport=viewport):
                touch.emulate_phone(self.browser.driver, viewport)
                page.wait_until(
                    lambda: self.browser.driver.execute_script("return [innerWidth, innerHeight]") == list(viewport),
                    5,
                    f"a {viewport} viewport",
                )
                self.assert_beside_the_picture(viewport)
                self.assert_the_back_arrows_target_is_a_thumbs()
        self.browser.assert_console_clean()

    def pressed_at(self, x, y):
        """The game's pixel where the page presses the mouse for a tap on the
        viewport's point (x, y)."""
        touch.tap_at(self.browser, x, y)
        down, _ = self.next_logged("__presses", 2)
        left, top, width, height = self.browser.canvas_box()
        return (down[3] - left) * page.WIDTH / width, (down[4] - top) * page.HEIGHT / height

    def assert_on_the_back_arrow(self, x, y):
        left, top, right, bottom = BACK_ARROW
        self.assertTrue(left <= x <= right and top <= y <= bottom, f"pressed at {x}, {y}")

    def assert_the_back_arrows_target_is_a_thumbs(self):
        """Taps near the edges of a thumb's target at the picture's corner
        (shown, here, on the menu, which has no button there) press inside
        the back arrow's rectangle; taps beyond it where they are."""
        left, top, width, _ = self.browser.canvas_box()
        arrow_right = BACK_ARROW[2]
        self.assertLessEqual(arrow_right * width / page.WIDTH, THUMB_TARGET, "the arrow is not in the target")
        for dx, dy in NEAR_THE_TARGETS_EDGES:
            with self.subTest(tap=(dx, dy)):
                self.assert_on_the_back_arrow(*self.pressed_at(left + dx, top + dy))
        game_pixels = page.WIDTH / width
        for dx, dy in BEYOND_THE_TARGET:
            with self.subTest(tap=(dx, dy)):
                x, y = self.pressed_at(left + dx, top + dy)
                self.assertAlmostEqual(x, dx * game_pixels, delta=2 * game_pixels)
                self.assertAlmostEqual(y, dy * game_pixels, delta=2 * game_pixels)

    def test_without_touch_the_controls_are_not_shown(self):
        browser = page.open_page(self)
        touch.wait_for_screen(browser, "menu", PAGE_TIMEOUT)
        self.assertEqual(touch.shown_buttons(browser), set())
        browser.assert_console_clean()

    def sound_plays(self):
        return self.browser.driver.execute_script(
            "const states = window.__audioContexts.map((context) => context.state);"
            "return states.length > 0 && states.every((state) => state === 'running');"
        )

    def tap_button(self, name, screen):
        touch.tap_game(self.browser, *BUTTONS[name])
        touch.wait_for_screen(self.browser, screen)

    def fruit_seen_in(self, bottom=touch.FALL_BOTTOM):
        return touch.fruit_columns(self.browser.screenshot(), bottom)

    def wait_for_fresh_fruit(self, column):
        page.wait_for_fresh_fruit(self.fruit_seen_in, column, FRESH_TIMEOUT)

    def wait_until_settled_in(self, column):
        page.wait_until_settled_in(self.fruit_seen_in, column, SETTLED, KEY_TIMEOUT)

    def steer_with_the_controls(self):
        # Found before the fruit comes: a tap is then only the finger's events.
        middles = {name: touch.middle(touch.control(self.browser, name)) for name in ARROWS}
        for start, names, column in SEQUENCES:
            with self.subTest(start=start, taps=names):
                self.wait_for_fresh_fruit(start)
                self.keys_sent()
                for name in names:
                    touch.tap_at(self.browser, *middles[name])
                self.wait_until_settled_in(column)
                expected = [[kind, *ARROWS[name]] for name in names for kind in ("keydown", "keyup")]
                self.assertEqual(self.keys_sent(), expected)

    def hold_down_until_the_game_is_over(self):
        """Holds DOWN for each fruit in turn, all into the first cup, until
        the game-over screen shows; each hold is one key down, up only once
        the finger is lifted."""
        x, y = touch.middle(touch.control(self.browser, "Descer"))
        point = [{"x": x, "y": y, "id": 1}]
        deadline = time.monotonic() + GAME_OVER_TIMEOUT
        while True:
            self.keys_sent()
            touch.touch(self.browser.driver, "touchStart", point)
            time.sleep(DOWN_HOLD)
            held = self.keys_sent()
            touch.touch(self.browser.driver, "touchEnd", [])
            self.assertEqual(held, [["keydown", "ArrowDown", 40]], "while the finger holds Descer")
            page.wait_until(lambda: self.keys_sent() == [["keyup", "ArrowDown", 40]], 5, "DOWN let go")
            if touch.screen_distance(self.browser.screenshot(), "game over") <= touch.SAME_SCREEN:
                return
            self.assertLess(time.monotonic(), deadline, "the game never ended")

    def presses_sent(self):
        """The page's next press and release of the mouse, each as its event
        and the touch event that sent it, and the time between them in ms."""
        presses = self.next_logged("__presses", 2)
        return [tuple(entry[:2]) for entry in presses], presses[-1][2] - presses[0][2]

    def test_the_shortest_tap_presses_and_a_cancelled_touch_lets_go(self):
        self.open(PORTRAIT)
        driver = self.browser.driver
        # On the picture, a cancel lets the mouse go as it comes, and the
        # next tap presses as any does.
        x, y = self.browser.viewport_point(*NO_BUTTON)
        touch.touch(driver, "touchStart", [{"x": x, "y": y, "id": 1}])
        touch.touch(driver, "touchCancel", [])
        self.assertEqual(self.presses_sent()[0], [("mousedown", "touchstart"), ("mouseup", "touchcancel")])
        for name, screen in SHORTEST_TAPS:
            with self.subTest(tap=name):
                touch.quickest_tap_at(self.browser, *self.browser.viewport_point(*BUTTONS[name]))
                touch.wait_for_screen(self.browser, screen)
                sent, held = self.presses_sent()
                self.assertEqual(sent, [("mousedown", "touchstart"), ("mouseup", None)])
                self.assertGreaterEqual(held, HELD_AT_LEAST * 1000, "the press's time in ms")

        # A control held and then cancelled lets its key go, and answers the
        # next tap.
        x, y = touch.middle(touch.control(self.browser, "Descer"))
        self.keys_sent()
        touch.touch(driver, "touchStart", [{"x": x, "y": y, "id": 1}])
        time.sleep(HELD_BEFORE_CANCEL)
        self.assertEqual(self.keys_sent(), [["keydown", "ArrowDown", 40]], "while the finger holds Descer")
        touch.touch(driver, "touchCancel", [])
        self.assertEqual(self.next_logged("__keys", 1), [["keyup", "ArrowDown", 40]], "Descer's touch cancelled")
        touch.tap_at(self.browser, x, y)
        self.assertEqual(self.next_logged("__keys", 2), [["keydown", "ArrowDown", 40], ["keyup", "ArrowDown", 40]])
        self.browser.assert_console_clean()

    def test_whole_games_by_touch_upright_and_then_wide(self):
        self.open(PORTRAIT)
        # Each game steered in one way up and then the phone turned: the
        # picture and the back arrow's target follow.
        for viewport, turned in [(PORTRAIT, LANDSCAPE), (LANDSCAPE, PORTRAIT)]:
            with self.subTest(viewport=viewport):
                touch.emulate_phone(self.browser.driver, viewport)
                self.tap_button("menuHelp", "help")
                # The first tap is the gesture that lets the page play sound.
                page.wait_until(self.sound_plays, 5, "the page's sound playing")
                self.tap_button("helpBack", "menu")
                self.tap_button("menuPlay", "playfield")
                self.steer_with_the_controls()
                touch.emulate_phone(self.browser.driver, turned)
                page.wait_until(
                    lambda: self.browser.driver.execute_script("return [innerWidth, innerHeight]") == list(turned),
                    5,
                    f"a {turned} viewport",
                )
                touch.wait_for_screen(self.browser, "playfield")
                # Near the edge of the back arrow's target, well off the arrow.
                left, top, _, _ = self.browser.canvas_box()
                self.browser.driver.execute_script("window.__presses.splice(0)")
                self.assert_on_the_back_arrow(*self.pressed_at(left + THUMB_TARGET - 2, top + THUMB_TARGET - 2))
                touch.wait_for_screen(self.browser, "menu")
                touch.emulate_phone(self.browser.driver, viewport)
                self.tap_button("menuPlay", "playfield")
                self.hold_down_until_the_game_is_over()
                touch.wait_for_screen(self.browser, "game over")
                self.tap_button("gameOverBack", "menu")
                self.browser.assert_console_clean()
        touch.tap_game(self.browser, *BUTTONS["menuQuit"])
        page.wait_until(lambda: self.browser.shown("end"), 30, "the end of the game on the page")
        self.assertEqual(self.browser.text("end-message"), "O jogo terminou.")
        self.assertEqual(touch.shown_buttons(self.browser), {"Jogar de novo"})
        self.browser.assert_console_clean()

if __name__ == "__main__":
    unittest.main()
