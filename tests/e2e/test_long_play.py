"""Long play of the real game: storms of input, and many games in a row."""

import os
import random
import subprocess
import time
import unittest

from harness import PLAYFIELD_BACK_BUTTON, TOLERANCE
from test_game import PLAYFIELD_MARGINS, GameScreenTest, leaving, wait_for_playfield

CYCLES = 20
# glibc raises its threshold for serving a large block by mmap up to the size
# of the largest such block freed, so the fades' snapshots (1.8 MiB each) come
# now from mmap, given back when freed, and now from the heap, which keeps
# them: VmRSS read on the menu then swings by megabytes from one cycle to the
# next. A fixed threshold (read by the C library, not by the game) keeps every
# snapshot in mmap, and the readings flat but for real growth. The lowest
# reading of the last cycles is held against the highest of the first ones.
os.environ["MALLOC_MMAP_THRESHOLD_"] = str(128 * 1024)
CYCLES_COMPARED = 5
MEMORY_DRIFT_BOUND = 2 * 1024  # KiB
# Every game lasts about as long, so that every cycle draws and plays alike.
TIME_IN_A_GAME = 1.0
# Key presses of a storm (each a press and a release), and where the pointer
# goes with the button held: away from every button of the screen stormed.
STORM_KEYS = 250
STORM_MOVES = 150
STORM_KEY_NAMES = ["Left", "Right", "Down", "Up", "space", "Return", "Escape", "a", "z", "1"]
MENU_AREA_WITHOUT_BUTTONS = (0, 0, 799, 480)
PLAYFIELD_AREA_AWAY_FROM_BACK_BUTTON = (60, 60, 799, 599)


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS line")


def xdotool(game, *arguments):
    """One xdotool run with many commands: far quicker than one run per event."""
    subprocess.run(["xdotool", *arguments], env=game.xserver.env(), check=True, timeout=60)


class LongPlayTest(GameScreenTest):
    def setUp(self):
        super().setUp()
        self.launch()

    def storm(self, area):
        """A few hundred key events and button-held moves, as fast as xdotool sends them."""
        choice = random.Random(7)
        keys = [choice.choice(STORM_KEY_NAMES) for _ in range(STORM_KEYS)]
        xdotool(self.game, "key", "--delay", "0", *keys)
        left, top, right, bottom = area
        moves = []
        for _ in range(STORM_MOVES):
            x, y = choice.randint(left, right), choice.randint(top, bottom)
            moves += ["mousemove", "--window", self.game.window, str(x), str(y)]
        xdotool(self.game, *moves[:5], "mousedown", "1", *moves[5:], "mouseup", "1")

    def assert_closes_cleanly(self):
        self.game.request_close()
        self.assert_ends_cleanly()

    def test_input_storm_on_the_menu(self):
        self.storm(MENU_AREA_WITHOUT_BUTTONS)
        # Still the menu, drawn as ever, once the storm's events are taken.
        self.game.wait_for_screen(self.menu, TOLERANCE)
        self.assert_closes_cleanly()

    def test_input_storm_in_a_game(self):
        self.start_game()
        self.storm(PLAYFIELD_AREA_AWAY_FROM_BACK_BUTTON)
        wait_for_playfield(self.game, self.playfield)
        self.assert_closes_cleanly()

    def play_a_game_and_go_back(self):
        self.start_game()
        time.sleep(TIME_IN_A_GAME)
        self.game.hold_button(*PLAYFIELD_BACK_BUTTON, until=leaving(self.playfield, PLAYFIELD_MARGINS))
        self.game.wait_for_screen(self.menu, TOLERANCE)

    def test_resident_memory_stays_flat_over_many_games(self):
        resident = []
        for _ in range(CYCLES):
            self.play_a_game_and_go_back()
            resident.append(resident_kib(self.game.process.pid))
        growth = min(resident[-CYCLES_COMPARED:]) - max(resident[:CYCLES_COMPARED])
        self.assertLessEqual(growth, MEMORY_DRIFT_BOUND, f"VmRSS by cycle (KiB): {resident}")
        self.assert_closes_cleanly()


if __name__ == "__main__":
    unittest.main()
