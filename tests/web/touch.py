"""The page on a phone: Chromium emulating a touch screen of a phone's size
through the DevTools protocol, taps made as the touch screen's own events,
and the canvas's screens told apart at whatever size the page shows them.

    browser = open_phone_page(self, PORTRAIT)
    wait_for_screen(browser, "menu")
    tap_game(browser, *BUTTONS["menuPlay"])       # at the game's pixel
    tap(browser, control(browser, "Direita"))     # a control by its name
"""

import functools
import time

import numpy as np
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By

import page
from page import harness

PORTRAIT = (390, 844)
LANDSCAPE = (844, 390)
# A tap: the finger's time on the screen; the page holds shorter ones for
# the game, which looks at the mouse once a step.
TAP = 0.05

# The full-screen pictures of the game's screens, by the names tests use.
SCREENS = {
    "menu": "bitmaps/menu.jpg",
    "help": "bitmaps/ajuda.jpg",
    "playfield": "bitmaps/bg.jpg",
    "game over": "bitmaps/gameover.jpg",
}
# Where the playfield shows its picture alone, and the game-over screen
# everything but its score (game pixels: x, y, width, height).
SCREEN_AREAS = {
    "playfield": harness.PLAYFIELD_MARGINS,
    "game over": [(0, 0, 800, 290), (0, 380, 800, 220)],
}
# Mean difference of a channel, at most, between the canvas shown at another
# size and the game's picture scaled to that size by ImageMagick: the two
# scale with other filters, the help's fine print the most (about 10 at a
# phone's width). Each screen is 25 or more from every other one.
SAME_SCREEN = 15
# Where a fruit is seen falling in each column (game pixels), as on the
# desktop (harness.fruit_columns); a channel differing by this much from the
# playfield, scaled as the page shows it, is the fruit's.
PLAYFIELD_PLACES = harness.catalogue()["playfield"]
FALL_TOP = PLAYFIELD_PLACES["spawnY"]
FALL_BOTTOM = PLAYFIELD_PLACES["resultAnimY"] - harness.FALL_ABOVE_RESULTS
FRUIT_DIFFERENCE = 48
# Share of a fruit's area that must differ so for it to be seen.
FRUIT_SHARE = 0.25


def open_phone_page(test, viewport, before_load=None):
    """Serves the page and opens it in a Chromium that emulates a phone's
    touch screen with this viewport (width, height)."""
    address = page.serve(test, page.SITE)
    browser = page.Browser(test, page.start_chromium(test), address)
    emulate_phone(browser.driver, viewport)
    if before_load:
        page.run_before_load(browser.driver, before_load)
    browser.open()
    return browser


def emulate_touch_screen(driver):
    """A touch screen, at the window's own size."""
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def emulate_phone(driver, viewport):
    width, height = viewport
    emulate_touch_screen(driver)
    driver.execute_cdp_cmd(
        "Emulation.setDeviceMetricsOverride",
        {
            "width": width,
            "height": height,
            "deviceScaleFactor": 1,
            "mobile": True,
            "screenOrientation": {
                "type": "portraitPrimary" if height > width else "landscapePrimary",
                "angle": 0 if height > width else 90,
            },
        },
    )


def touch(driver, kind, points):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap_at(browser, x, y, hold=TAP):
    """A finger put on the viewport's point (x, y) and lifted after hold seconds."""
    touch(browser.driver, "touchStart", [{"x": x, "y": y, "id": 1}])
    time.sleep(hold)
    touch(browser.driver, "touchEnd", [])


def quickest_tap_at(browser, x, y):
    """A finger put on the viewport's point (x, y) and lifted at once: both in
    one of the browser's input actions, with no pause or round trip between."""
    actions = ActionBuilder(browser.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
    actions.pointer_action.move_to_location(x, y).pointer_down().pointer_up()
    actions.perform()


def tap_game(browser, x, y, hold=TAP):
    """A tap on the game's pixel (x, y), wherever the page shows it."""
    tap_at(browser, *browser.viewport_point(x, y), hold)


def box(element):
    rect = element.rect
    return rect["x"], rect["y"], rect["width"], rect["height"]


def middle(element):
    """The middle of an element of the page, in the viewport."""
    left, top, width, height = box(element)
    return round(left + width / 2), round(top + height / 2)


def tap(browser, element, hold=TAP):
    """A tap at the middle of an element of the page."""
    tap_at(browser, *middle(element), hold)


def control(browser, name):
    """The shown button whose accessible name is name (exactly one)."""
    found = [
        button
        for button in browser.driver.find_elements(By.TAG_NAME, "button")
        if button.is_displayed() and button.accessible_name == name
    ]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} buttons named {name!r} are shown")
    return found[0]


def shown_buttons(browser):
    return {button.accessible_name for button in browser.driver.find_elements(By.TAG_NAME, "button") if button.is_displayed()}


@functools.lru_cache(maxsize=None)
def scaled_screen(name, width, height):
    """The game's picture of a screen scaled to width x height, as an array."""
    source = page.picture(SCREENS[name])
    ppm = f"P6\n{source.width} {source.height}\n255\n".encode() + bytes(source.pixels)
    command = [harness.CONVERT, "ppm:-", "-resize", f"{width}x{height}!", "-depth", "8", "ppm:-"]
    return page.as_array(harness.picture_from(command, given=ppm))


def scaled_areas(areas, width, height):
    sx, sy = width / page.WIDTH, height / page.HEIGHT
    return [(round(x * sx), round(y * sy), max(1, round(w * sx)), max(1, round(h * sy))) for x, y, w, h in areas]


def cut(array, areas):
    return np.concatenate([array[y : y + h, x : x + w].reshape(-1, 3) for x, y, w, h in areas])


def screen_distance(shot, name):
    """The mean difference of a channel between the shot and the screen's
    picture at the shot's size, where the screen always shows its picture."""
    areas = scaled_areas(SCREEN_AREAS.get(name, [(0, 0, page.WIDTH, page.HEIGHT)]), shot.width, shot.height)
    expected = scaled_screen(name, shot.width, shot.height)
    return float(np.mean(np.abs(cut(page.as_array(shot), areas) - cut(expected, areas))))


def wait_for_screen(browser, name, timeout=page.SCREEN_TIMEOUT):
    """Screenshots of the canvas until one is the named screen; returns it."""
    best = [float("inf")]

    def shows_it(shot):
        distance = screen_distance(shot, name)
        best[0] = min(best[0], distance)
        return distance <= SAME_SCREEN

    try:
        return browser.wait_for_shot(shows_it, timeout, f"the {name}")
    except AssertionError as error:
        raise AssertionError(f"{error} (at best {best[0]:.1f} from it on average)") from None


def fruit_columns(shot, bottom=None):
    """The columns in which a falling fruit is seen between FALL_TOP and
    bottom (by default FALL_BOTTOM)."""
    bottom = bottom or FALL_BOTTOM
    background = scaled_screen("playfield", shot.width, shot.height)
    pixels = page.as_array(shot)
    scale = shot.width / page.WIDTH
    size = harness.FRUIT_SIZE
    columns = []
    for column, fruit_x in enumerate(PLAYFIELD_PLACES["fruitX"]):
        ((x, y, w, h),) = scaled_areas([(fruit_x, FALL_TOP, size, bottom - FALL_TOP)], shot.width, shot.height)
        differing = np.max(np.abs(pixels[y : y + h, x : x + w] - background[y : y + h, x : x + w]), axis=2)
        if np.count_nonzero(differing > FRUIT_DIFFERENCE) >= FRUIT_SHARE * (size * scale) ** 2:
            columns.append(column)
    return columns


def overlap(a, b):
    """Whether two boxes (left, top, width, height) share any area."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
