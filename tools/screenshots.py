"""Plays the real game under a private X server and saves the pictures that the
README shows: the menu, a game in play and the game-over screen.

Run it through the build, which sets the paths below and builds what it needs:

    cmake --build build --target screenshots

The paths come from the environment, as in the end-to-end tests:
  ZIMBRELLO_BIN   the game binary
  CLOSE_WINDOW    the helper that sends a window-close request
  ZIMBRELLO_DATA  the data/ directory
and the folder to write to is the one argument.
"""

import contextlib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import harness  # noqa: E402
from harness import MENU_PLAY_BUTTON, TOLERANCE  # noqa: E402
from test_game import PLAYFIELD_MARGINS, crop, matches, wait_for_game_over, wait_for_playfield  # noqa: E402

FRUIT_SIZE = harness.FRUIT_SIZE


def slot_y(slot):
    """Where the fruit in a cup's slot stands, 0 being the bottom."""
    return 480 - 54 * slot


def fruit_x(column):
    return harness.catalogue()["playfield"]["fruitX"][column]


# How many fruits the game shot shows in the second, third and fourth cups;
# the first cup is filled last, and judged as its fourth fruit lands, so that
# its result plays over it.
WANTED = {1: 2, 2: 1, 3: 3}
# Beside the falling fruit's path above the first cup, where only the result
# animation is ever drawn over the background.
RESULT_AREAS = [(63, 220, 76, 80), (193, 220, 78, 80)]
# Channel values off the background within tolerance that tell a picture from
# the background's own decoding differences.
SEEN = 300
ATTEMPTS = 5


class Cleanups:
    """The part of a test case that the harness uses: a list of clean-ups."""

    def __init__(self, stack):
        self.addCleanup = stack.callback


def off_background(shot, background, areas):
    return sum(crop(shot, *a).differences(crop(background, *a), TOLERANCE)[0] for a in areas)


class Player:
    """Steers fruits into the cups and follows what lands where from the
    screen: a fruit steered too late lands elsewhere, and is counted there."""

    def __init__(self, game, background, empty_cups):
        self.game = game
        self.background = background
        self.empty_cups = empty_cups
        self.column = 0
        self.fruits_in_cup = [0] * 4

    def slot_filled(self, shot, column, slot):
        area = (fruit_x(column), slot_y(slot), FRUIT_SIZE, FRUIT_SIZE)
        return off_background(shot, self.empty_cups, [area]) > SEEN

    def landed(self, shot):
        """The column whose cup has changed since the last landing, or None.
        A fourth fruit is judged at once and leaves the cup empty."""
        for column, count in enumerate(self.fruits_in_cup):
            if count == 3 and not self.slot_filled(shot, column, 0):
                self.fruits_in_cup[column] = 0
                return column
            if count < 3 and self.slot_filled(shot, column, count):
                self.fruits_in_cup[column] += 1
                return column
        return None

    def steer_to(self, column):
        key = "Right" if column > self.column else "Left"
        for _ in range(abs(column - self.column)):
            self.game.press_key(key)
            time.sleep(0.05)
        self.column = column

    def next_column(self):
        for column, wanted in WANTED.items():
            if self.fruits_in_cup[column] < wanted:
                return column
        return 0

    def fill_cups(self, timeout=120):
        """Drops fruits until the cups hold what the picture wants and the
        first cup holds three."""
        deadline = time.monotonic() + timeout
        while self.next_column() != 0 or self.fruits_in_cup[0] != 3:
            if time.monotonic() > deadline:
                raise RuntimeError(f"the cups were not filled within {timeout} s")
            self.steer_to(self.next_column())
            self.game.wait_until(lambda shot: self.landed(shot) is not None, 30, "a landing")
            print("fruits in the cups:", self.fruits_in_cup)

    def catch_the_result(self, column=0):
        """Drops the falling fruit into column and returns the screenshot that
        shows most of the result animation over the cup, or None if none played."""
        self.steer_to(column)
        areas = [(x + 170 * column, y, w, h) for x, y, w, h in RESULT_AREAS]
        best, best_count = None, SEEN
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and self.game.is_running():
            shot = self.game.screenshot()
            if not matches(shot, self.background, PLAYFIELD_MARGINS):
                break  # an empty match has lost the game
            count = off_background(shot, self.background, areas)
            if count > best_count:
                best, best_count = shot, count
            elif best is not None and count <= SEEN:
                break  # the animation is over
        return best


def save(image, path):
    """Writes a PNG without time stamps, so that the same picture gives the same file."""
    header = f"P6 {image.width} {image.height} 255\n".encode()
    subprocess.run(
        [harness.CONVERT, "ppm:-", "-strip", "-define", "png:exclude-chunks=date,time", path],
        input=header + image.pixels,
        check=True,
        timeout=60,
    )
    print("saved", path)


def play_once(xserver, folder):
    """One run of the game; returns False when it gave no result animation
    to show (an empty match earns none), and fails when the game did not go
    the way the pictures need."""
    with contextlib.ExitStack() as stack:
        game = harness.GameDir(Cleanups(stack))
        load = lambda name: harness.load_picture(game.data_path("bitmaps/" + name))
        menu, playfield, game_over = load("menu.jpg"), load("bg.jpg"), load("gameover.jpg")
        game.start(xserver)
        game.find_window()
        menu_shot = game.wait_for_screen(menu, TOLERANCE)

        game.hold_button(*MENU_PLAY_BUTTON)
        empty_cups = wait_for_playfield(game, playfield)
        player = Player(game, playfield, empty_cups)
        player.fill_cups()
        in_play = player.catch_the_result()
        if in_play is None:
            return False

        game.key_down("Down")
        over_shot = wait_for_game_over(game, game_over, 300)
        game.key_up("Down")
        game.request_close()
        game.wait_exit()

    save(menu_shot, os.path.join(folder, "menu.png"))
    save(in_play, os.path.join(folder, "game.png"))
    save(over_shot, os.path.join(folder, "game-over.png"))
    return True


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    with contextlib.ExitStack() as stack:
        xserver = harness.start_xserver(Cleanups(stack))
        for _ in range(ATTEMPTS):
            try:
                if play_once(xserver, folder):
                    return 0
                print("no result animation in this game; playing another")
            except RuntimeError as failure:
                # Lives lost on poorly filled cups may end a game early.
                print(f"{failure}; playing another")
    print(f"no game out of {ATTEMPTS} showed a result animation", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
