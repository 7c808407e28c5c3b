"""The game on a machine too slow for its 60 Hz timer: every frame is made
slower by a preloaded library (harness.GameDir.slow_frames), to about 20
frames a second. Each game has drawn that slowly for at least 20 s before a
close request or a key is sent, and must still answer at once.

The four games run side by side, each on its own X server, so that their
waits overlap: one on the menu, one in a game, one on the game-over screen
(played at full speed with DOWN held, then slowed down), and one in a game
with DOWN held all that time and the X server's key auto-repeat on, which
sends a character event 25 times a second: more than the game draws frames.
The game in play waits on the menu and starts its game only then: slowed,
a game keeps its speed, and left alone it would have filled a cup by then.
"""

import time
import unittest

import harness
from harness import FRESH_BOTTOM, KEY_BURSTS, MENU_PLAY_BUTTON, TOLERANCE
from test_game import GAME_BOUND, wait_for_game_over, wait_for_playfield

# About 20 frames a second with the game's own drawing time added.
FRAME_DELAY_MS = 45
BEHIND = 20
# A game slowed down draws at most this many frames a second over BEHIND, as
# its library counts them: well under its timer's 60, so it has fallen
# behind. Fewer than one a second would be a game that stopped drawing.
BEHIND_RATE = 30
# A close request ends the game within this, its shutdown included. A key is
# seen within the frame being drawn when it comes, the step that takes it (the
# kept ticks before it are stepped undrawn, at once) and the next drawn one,
# which shows the fruit moved (0.05 s each), and the test's look at the window
# (POLL and a screenshot): 0.07 to 0.2 s here, with the machine idle or
# loaded, so that a key answered 0.3 s late fails. Both bounds grow by the
# time that the game's main thread, which takes every event and draws every
# frame, was kept waiting for a processor meanwhile (wait_within), up to
# MAX_ALLOWANCE of the time measured: a late answer is still told apart.
CLOSE_BOUND = 1.0
KEY_BOUND = 0.3
MAX_ALLOWANCE = 0.5
# How often a wait looks at the game: each screenshot costs the X server.
POLL = 0.05
# The same in frames drawn, which no load changes: the 6 ticks kept and the
# two steps, and the frames drawn while the test looks; a game that served
# every tick would draw hundreds.
FRAME_BOUND = 30
# Frames drawn while a fruit is watched for SETTLED seconds, at most.
SETTLED_FRAMES = 12
# Longer than the steps that the last of several keys takes to show.
SETTLED = 0.5


class ClassCleanups:
    """Lets the harness register a game started for the whole class."""

    def __init__(self, cls):
        self.cls = cls

    def addCleanup(self, function, *args, **kwargs):  # noqa: N802 (the harness's name)
        self.cls.addClassCleanup(function, *args, **kwargs)


def start_on_menu(owner, frame_delay, key_repeat=False):
    xserver = harness.start_xserver_for_class(owner)
    if key_repeat:
        harness.enable_key_repeat(xserver)
    else:
        harness.disable_key_repeat(xserver)
    game = harness.GameDir(ClassCleanups(owner))
    game.slow_frames(frame_delay)  # before the start: the library is preloaded then
    game.start(xserver)
    game.find_window()
    game.wait_for_screen(harness.load_picture(game.data_path("bitmaps/menu.jpg")), TOLERANCE)
    return game


class SlowMachineTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The game-over screen first, at full speed and alone: the other two
        # games would only slow its play down.
        cls.after_game = start_on_menu(cls, frame_delay=0)
        load = lambda name: harness.load_picture(cls.after_game.data_path("bitmaps/" + name))
        cls.playfield = load("bg.jpg")
        cls.after_game.hold_button(*MENU_PLAY_BUTTON)
        wait_for_playfield(cls.after_game, cls.playfield)
        cls.after_game.key_down("Down")
        try:
            wait_for_game_over(cls.after_game, load("gameover.jpg"), GAME_BOUND)
        finally:
            cls.after_game.key_up("Down")
        cls.after_game.slow_frames(FRAME_DELAY_MS)
        cls.slowed = {cls.after_game: cls.count_from_now(cls.after_game)}

        # DOWN is held from here to its test, through all of BEHIND.
        cls.key_held = start_on_menu(cls, frame_delay=FRAME_DELAY_MS, key_repeat=True)
        cls.key_held.hold_button(*MENU_PLAY_BUTTON)
        wait_for_playfield(cls.key_held, cls.playfield)
        cls.key_held.key_down("Down")
        cls.addClassCleanup(cls.release_down)
        cls.slowed[cls.key_held] = cls.count_from_now(cls.key_held)

        cls.on_menu = start_on_menu(cls, frame_delay=FRAME_DELAY_MS)
        cls.slowed[cls.on_menu] = cls.count_from_now(cls.on_menu)
        cls.in_game = start_on_menu(cls, frame_delay=FRAME_DELAY_MS)
        cls.slowed[cls.in_game] = cls.count_from_now(cls.in_game)
        time.sleep(BEHIND)
        cls.in_game.hold_button(*MENU_PLAY_BUTTON)
        wait_for_playfield(cls.in_game, cls.playfield)
        cls.window = harness.WindowPixels(cls.in_game.xserver, cls.in_game.window)
        cls.addClassCleanup(cls.window.close)

    @staticmethod
    def count_from_now(game):
        """The game's frames flipped and the time, from which its frame rate
        while slowed down is measured."""
        return game.frames_flipped(), time.monotonic()

    @classmethod
    def release_down(cls):
        if cls.key_held.is_running():
            cls.key_held.key_up("Down")

    def assert_fell_behind(self, game):
        """The game has drawn, slowed down, for at least BEHIND seconds, and
        fewer frames than its timer asked for: the library was loaded, counted
        and slowed it."""
        frames, since = self.slowed[game]
        seconds = time.monotonic() - since
        rate = (game.frames_flipped() - frames) / seconds
        print(f"slowed down for {seconds:.1f} s: {rate:.1f} frames a second")
        self.assertGreaterEqual(seconds, BEHIND)
        self.assertTrue(1 <= rate <= BEHIND_RATE, f"{rate:.1f} frames a second slowed down, not 1 to {BEHIND_RATE}")

    def wait_within(self, game, bound, what, done, frame_bound=FRAME_BOUND):
        """Waits until done() holds (harness.answered_within); fails if the
        game drew more than frame_bound frames meanwhile."""
        frames = game.frames_flipped()
        harness.answered_within(game, bound, what, done, MAX_ALLOWANCE, POLL)
        drawn = game.frames_flipped() - frames
        self.assertLessEqual(drawn, frame_bound, f"{what}: {drawn} frames drawn first")

    def assert_close_ends_at_once(self, game):
        self.assert_fell_behind(game)
        game.request_close()
        self.wait_within(game, CLOSE_BOUND, "a close request", lambda: not game.is_running())
        result = game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))

    def test_a_close_request_on_the_menu_ends_the_game_at_once(self):
        self.assert_close_ends_at_once(self.on_menu)

    def test_a_close_request_on_the_game_over_screen_ends_the_game_at_once(self):
        self.assert_close_ends_at_once(self.after_game)

    def test_a_close_request_after_a_key_held_long_ends_the_game_at_once(self):
        # Its repeats, one a step, must not have piled up behind the close.
        self.key_held.key_up("Down")
        self.assert_close_ends_at_once(self.key_held)

    def fruit_seen_in(self, bottom=None):
        return harness.fruit_columns(self.window.grab(), self.playfield, bottom)

    def wait_for_fresh_fruit(self, column):
        """Waits until one fruit falls, high up, in column: a key then moves it
        well before it lands."""
        deadline = time.monotonic() + 60
        while self.fruit_seen_in(FRESH_BOTTOM) != [column]:
            if time.monotonic() > deadline:
                self.fail(f"no falling fruit high up in column {column} within 60 s")
            time.sleep(0.05)

    def seen_in(self, column):
        return lambda: self.fruit_seen_in() == [column]

    def stays_in(self, column):
        """Holds once the fruit has been seen in column for SETTLED seconds on
        end: on its way to another column it may pass this one."""
        since = None

        def done():
            nonlocal since
            if self.fruit_seen_in() != [column]:
                since = None
                return False
            since = since or time.monotonic()
            return time.monotonic() - since >= SETTLED

        return done

    def press(self, *keys):
        for key in keys:
            self.in_game.press_key(key, hold=0)

    def test_in_a_game_keys_act_at_once_and_in_order_then_a_close_ends_it(self):
        self.assert_fell_behind(self.in_game)
        # The first fruit spawns in column 0, each next one where the last was.
        for key, before, after in [("Right", 0, 1), ("Left", 1, 0)]:
            with self.subTest(key=key):
                self.wait_for_fresh_fruit(before)
                self.press(key)
                self.wait_within(self.in_game, KEY_BOUND, key, self.seen_in(after))
        # Keys pressed at once: a key lost, taken twice or out of its order
        # leaves the fruit in another column (harness.KEY_BURSTS says which).
        for keys, before, after in KEY_BURSTS:
            with self.subTest(keys=keys):
                self.wait_for_fresh_fruit(before)
                self.press(*keys)
                self.wait_within(self.in_game, KEY_BOUND + SETTLED, " ".join(keys), self.stays_in(after),
                                 FRAME_BOUND + SETTLED_FRAMES)
        self.assert_close_ends_at_once(self.in_game)


if __name__ == "__main__":
    unittest.main()
