"""The game built for another architecture and run under an emulator
(ZIMBRELLO_EMULATOR, see harness.py): test.sh runs this for the arm64 build
under qemu-aarch64. It starts, shows the menu and ends with status 0 on a
window-close request.

Emulated, a step takes longer than a 60 Hz timer period, so the game falls
behind its timer; the ticks it cannot serve are dropped, and the close
request is answered within a few steps.
"""

import time
import unittest

from harness import TOLERANCE
from test_game import GameScreenTest

# Start-up and the fade-in are many times slower than native.
EMULATED_WAIT = 180
# A close request waits behind 0.1 s of ticks and one emulated step; the
# rest is the emulated shutdown on a busy machine.
CLOSE_WAIT = 30
# Behind its timer on the menu for a while before the close request.
BEHIND = 10


class EmulatedMenuTest(GameScreenTest):
    def test_menu_is_shown_and_a_close_request_ends_the_game(self):
        self.game.start(self.xserver)
        self.game.find_window(timeout=EMULATED_WAIT)
        self.game.wait_for_screen(self.menu, TOLERANCE, timeout=EMULATED_WAIT)
        time.sleep(BEHIND)
        self.game.request_close()
        result = self.game.wait_exit(timeout=CLOSE_WAIT)
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))


if __name__ == "__main__":
    unittest.main()
