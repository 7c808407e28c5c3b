"""The game ends even when Allegro's audio stop misses its wake-up.

Allegro's OpenAL driver stops its voice by waiting for a signal that the
voice's thread sends without the voice's lock; on a busy machine the stop now
and then begins to wait after the signal was sent, and waits for ever. A
preloaded library (harness.GameDir.late_wakeup) makes every wait of Allegro's
uninstall begin after its signal, so that each run below meets the fault: the game must still end, within
its bound for Allegro's end, with its own output and status, and say on the
standard error stream that Allegro's end hung, which shows that the stop did
miss its wake-up (the wait alone is also entered by Allegro's audio and codec
libraries on their way).
"""

import unittest

import harness
from harness import MENU_QUIT_BUTTON
from test_startup import FAILURE_STATUS

# Allegro's end is given 5 s (allegroEndBound); the rest is the start-up or
# the menu on a busy machine.
END_BOUND = 30


def close_window(game):
    game.find_window()
    return game.repeat_until_exit(game.request_close, timeout=END_BOUND)


def press_quit(game):
    game.find_window()
    return game.hold_until_exit(*MENU_QUIT_BUTTON, timeout=END_BOUND)


def wait_for_failure(game):
    return game.wait_exit(timeout=END_BOUND)


class LateWakeupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xserver = harness.start_xserver_for_class(cls)

    # name, file removed, how the game is ended, status; a required file
    # missing, start-up's message for it on its stream, as the catalogue gives it
    CASES = [
        ("a required picture missing", "bitmaps/copo.png", wait_for_failure, FAILURE_STATUS),
        ("a sound missing: its message on stdout still written", "audio/ring.wav",
         wait_for_failure, FAILURE_STATUS),
        ("the window closed on the menu", None, close_window, 0),
        ("Sair pressed on the menu", None, press_quit, 0),
    ]

    def test_the_game_ends_with_its_output_and_status(self):
        hung = harness.catalogue()["allegroEndHung"]
        for name, removed, end, status in self.CASES:
            with self.subTest(name):
                written = {"stdout": "", "stderr": ""}
                if removed:
                    message, stream = harness.required_files()[removed]
                    written[stream] = message
                game = harness.GameDir(self)
                if removed:
                    game.remove(removed)
                late_waits = game.late_wakeup()
                game.start(self.xserver)
                result = end(game)
                self.assertGreater(late_waits(), 0, "the audio stop was not reached")
                self.assertEqual((result.stdout, result.stderr),
                                 (written["stdout"], written["stderr"] + hung))
                self.assertEqual(result.status, status)


if __name__ == "__main__":
    unittest.main()
