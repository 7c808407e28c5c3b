"""The game built for another architecture and run under an emulator
(ZIMBRELLO_EMULATOR, see harness.py): test.sh runs this for the arm64 build
under qemu-aarch64. It starts, shows the menu and quits cleanly.

Emulated, the game takes more than a 60 Hz timer period for a step, so the
timer's events pile up in the queue, and a close request queued behind them
is not reached. The buttons are read from the mouse's state at each step:
a press held across a few slow steps is seen at once.
"""

import unittest

from harness import QUIT_BUTTON, TOLERANCE
from test_game import GameScreenTest

# Start-up, the fade-in and the steps are many times slower than native.
EMULATED_WAIT = 180
QUIT_HOLD = 5


class EmulatedMenuTest(GameScreenTest):
    def test_menu_is_shown_and_the_quit_button_ends_the_game(self):
        self.game.start(self.xserver)
        self.game.find_window(timeout=EMULATED_WAIT)
        self.game.wait_for_screen(self.menu, TOLERANCE, timeout=EMULATED_WAIT)
        self.game.hold_button(*QUIT_BUTTON, hold=QUIT_HOLD)
        result = self.game.wait_exit(timeout=EMULATED_WAIT)
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))


if __name__ == "__main__":
    unittest.main()
