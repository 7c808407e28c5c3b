"""A key held with the X server's auto-repeat on, in a game on a machine too
slow even for its rules: every screen step is made slower by a preloaded
library (harness.GameDir.slow_steps), to fewer steps a second than the
characters that a held key repeats. Each character is a step, so a game that
took every one would fall further behind the longer the key is held, and
answer the keys and the close request after it later and later; it drops
the characters that are more than 0.1 s old instead. Held for a few
seconds, the key leaves the game answering at once.
"""

import time
import unittest

import harness
from test_game import GameScreenTest

# About 12 steps a second against the 25 characters a held key repeats and
# the timer's 60 ticks: the characters alone would put the game 0.5 s further
# behind every second, and some 3.5 s behind at the end of HELD.
STEP_DELAY_MS = 80
HELD = 8
# A key is seen within the two steps that take the key's release and the
# press, the step that draws the fruit moved, the frame that shows it (at
# least one for every 0.1 s of ticks taken, six steps at this pace) and a
# look at the window: about 0.5 s, and now and then longer (0.94 and 1.01 s
# on Debian 12, over 1.5 s on Debian 13; why, is not found). A game that took
# the stale characters would answer some 8 s late (the characters of 8 s at
# 25 a second, taken at about 12 a second). A close ends the game within
# 1 s, its shutdown included. Both grow by the time the game's main thread
# waited for a processor meanwhile, up to MAX_ALLOWANCE of the time measured.
KEY_BOUND = 3.0
CLOSE_BOUND = 1.0
MAX_ALLOWANCE = 0.5


class HeldKeyTest(GameScreenTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        harness.enable_key_repeat(cls.xserver)

    def setUp(self):
        super().setUp()
        self.game.slow_frames(0)  # preloads the library that slows the steps
        self.launch()
        self.start_game()
        self.window = harness.WindowPixels(self.xserver, self.game.window)
        self.addCleanup(self.window.close)
        self.game.slow_steps(STEP_DELAY_MS)
        # The first fruit falls in the first column, drawn however slow the steps.
        harness.wait_until(lambda: self.fruit_columns() == [0], 10, "the first fruit in the first column")

    def fruit_columns(self):
        return harness.fruit_columns(self.window.grab(), self.playfield)

    def hold_down(self):
        self.game.key_down("Down")
        self.addCleanup(self.release_down)
        time.sleep(HELD)

    def release_down(self):
        if self.game.is_running():
            self.game.key_up("Down")

    def test_a_key_after_a_key_held_long_is_answered_at_once(self):
        self.hold_down()
        self.game.key_up("Down")
        self.game.press_key("Right", hold=0)
        harness.answered_within(self.game, KEY_BOUND, "RIGHT after DOWN held",
                                lambda: self.fruit_columns() == [1], MAX_ALLOWANCE)
        self.game.request_close()
        self.assert_ends_cleanly()

    def test_a_close_request_while_a_key_is_held_long_ends_the_game_at_once(self):
        self.hold_down()
        self.game.request_close()
        harness.answered_within(self.game, CLOSE_BOUND, "a close request with DOWN held",
                                lambda: not self.game.is_running(), MAX_ALLOWANCE)
        self.assert_ends_cleanly()


if __name__ == "__main__":
    unittest.main()
