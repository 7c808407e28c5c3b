"""A game on a machine that cannot draw 60 frames a second keeps its time: its
steps keep up with the timer while it draws only the frames it can. Every
frame is made 40 ms slower by a preloaded library (harness.GameDir.
slow_frames), which also counts the frames flipped, the screen steps (each
polls the mouse once) and the timer's count as the game reads it. Steps and
ticks are counted, not seconds: a game that drew every step would take as
many steps as it draws frames, and drop the ticks that pile up meanwhile. A
loaded machine can still keep the game from running for longer than the
ticks it keeps (0.1 s); the ticks of the time that the game's main thread,
which takes every tick and runs every step, waited for a processor are
allowed for, up to MAX_ALLOWANCE of the window. No other thread's waiting
can make it miss a tick.
"""

import time
import unittest

import harness
from harness import MENU_PLAY_BUTTON, TOLERANCE
from test_game import wait_for_playfield

FRAME_DELAY_MS = 40
# After the first step's fade-in, which flips 26 slowed frames, and before the
# first cup is full: every step in between is a plain game step.
FADE_IN_WAIT = 3
WINDOW = 5
# At least this share of a window's must have been
# stepped, and at most this share of them drawn: a slowed frame takes more
# than two ticks.
STEPPED_SHARE = 0.8
DRAWN_SHARE = 0.6
MAX_ALLOWANCE = 0.5


class CatchingUpTest(unittest.TestCase):
    def test_a_slowed_game_steps_every_tick_and_draws_fewer_frames(self):
        xserver = harness.start_xserver(self)
        harness.disable_key_repeat(xserver)
        game = harness.GameDir(self)
        game.slow_frames(FRAME_DELAY_MS)
        game.start(xserver)
        game.find_window()
        game.wait_for_screen(harness.load_picture(game.data_path("bitmaps/menu.jpg")), TOLERANCE)
        game.hold_button(*MENU_PLAY_BUTTON)
        wait_for_playfield(game, harness.load_picture(game.data_path("bitmaps/bg.jpg")))
        time.sleep(FADE_IN_WAIT)

        flips, steps, ticks = game.slow_frames_counts()
        waited = game.main_thread_waiting_time()
        time.sleep(WINDOW)
        flips_after, steps_after, ticks_after = game.slow_frames_counts()
        allowance = min(game.main_thread_waiting_time() - waited, MAX_ALLOWANCE * WINDOW)
        flipped, stepped, ticked = flips_after - flips, steps_after - steps, ticks_after - ticks
        print(f"in {WINDOW} s of a game slowed by {FRAME_DELAY_MS} ms a frame: {ticked} ticks, "
              f"{stepped} steps, {flipped} frames drawn; its main thread {allowance:.2f} s waiting for a processor")

        # The timer ran, the library slowed and counted the game's frames.
        self.assertGreater(ticked, WINDOW * harness.TICKS_PER_SECOND // 2)
        self.assertGreater(flipped, 0)
        self.assertLessEqual(flipped, DRAWN_SHARE * ticked, "the game was not slowed")
        self.assertGreaterEqual(stepped, STEPPED_SHARE * (ticked - harness.TICKS_PER_SECOND * allowance),
                                "the steps fell behind the timer")

        game.request_close()
        result = game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))


if __name__ == "__main__":
    unittest.main()
