"""The Windows program from the unpacked zip, played under Wine on the test
X server: its window, its screens pixel for pixel against the Debian
build's in the same run, its keys, its buttons and a close on every
screen."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import HELP_BACK_BUTTON, MENU_HELP_BUTTON, MENU_QUIT_BUTTON, PLAYFIELD_BACK_BUTTON, TOLERANCE  # noqa: E402
from test_game import GAME_BOUND, GameScreenTest, leaving, wait_for_game_over  # noqa: E402
# A close is answered within the Debian build's bound, its shutdown included,
# with the same allowance for a busy machine.
from test_slow_machine import CLOSE_BOUND, MAX_ALLOWANCE  # noqa: E402

# Exactly the Debian build's pixels.
EQUAL = 0


class WindowsGameTest(GameScreenTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.debian_menu, cls.debian_help = cls.debian_screens()

    @classmethod
    def debian_screens(cls):
        """The menu and the help screen as the Debian build shows them, on
        the same X server, from the same data."""
        test = unittest.TestCase()
        game = harness.GameDir(test, native_binary=harness.required_env("ZIMBRELLO_DEBIAN_BIN"))
        load = lambda name: harness.load_picture(game.data_path("bitmaps/" + name))
        try:
            game.start(cls.xserver)
            game.find_window()
            menu = game.wait_for_screen(load("menu.jpg"), TOLERANCE)
            game.hold_button(*MENU_HELP_BUTTON)
            help_screen = game.wait_for_screen(load("ajuda.jpg"), TOLERANCE)
            game.request_close()
            result = game.wait_exit()
            if (result.stdout, result.stderr, result.status) != ("", "", 0):
                raise AssertionError(f"the Debian build ended with {result}")
        finally:
            test.doCleanups()
        return menu, help_screen

    def assert_close_ends_the_game(self):
        """A close request ends the game normally and at once: its process,
        Wine's teardown of its window and of DirectSound included, is gone
        within the Debian build's bound."""
        self.game.request_close()
        harness.answered_within(self.game, CLOSE_BOUND, "a close request", lambda: not self.game.is_running(),
                                MAX_ALLOWANCE)
        self.assert_ends_cleanly()

    def test_the_window_menu_and_help_are_the_debian_builds(self):
        self.game.start(self.xserver)
        window = self.game.find_window()
        self.assertEqual(self.game.window_title(window), "Zimbrello")
        pixels = harness.WindowPixels(self.xserver, window)
        self.addCleanup(pixels.close)
        self.assertEqual((pixels.width, pixels.height), (harness.WINDOW_WIDTH, harness.WINDOW_HEIGHT))
        self.game.wait_for_screen(self.debian_menu, EQUAL)
        self.game.hold_button(*MENU_HELP_BUTTON)
        self.game.wait_for_screen(self.debian_help, EQUAL)
        self.game.hold_button(*HELP_BACK_BUTTON)
        self.game.wait_for_screen(self.debian_menu, EQUAL)
        self.game.hold_button(*MENU_QUIT_BUTTON)
        self.assert_ends_cleanly()

    def fresh_fruit_column(self):
        """The column of a fruit that has just spawned."""
        shot = self.game.wait_until(
            lambda shot: len(harness.fruit_columns(shot, self.playfield, harness.FRESH_BOTTOM)) == 1,
            30, "a fresh fruit")
        return harness.fruit_columns(shot, self.playfield, harness.FRESH_BOTTOM)[0]

    def wait_for_fruit_in(self, column, after):
        self.game.wait_until(
            lambda shot: harness.fruit_columns(shot, self.playfield) == [column],
            10, f"the fruit in column {column} after {after}")

    def test_the_arrows_move_the_fruit_and_the_back_button_returns(self):
        self.launch()
        self.start_game()
        column = self.fresh_fruit_column()
        # Away from the nearer wall and back.
        last = len(harness.catalogue()["playfield"]["fruitX"]) - 1
        there, back = ("Right", "Left") if column < last else ("Left", "Right")
        moved = column + (1 if there == "Right" else -1)
        self.game.press_key(there)
        self.wait_for_fruit_in(moved, there)
        self.game.press_key(back)
        self.wait_for_fruit_in(column, back)
        self.game.hold_button(*PLAYFIELD_BACK_BUTTON, until=leaving(self.playfield, harness.PLAYFIELD_MARGINS))
        self.game.wait_for_screen(self.menu, TOLERANCE)
        self.assert_close_ends_the_game()

    def test_a_close_on_the_menu_ends_it(self):
        self.launch()
        self.assert_close_ends_the_game()

    def test_a_close_on_the_help_screen_ends_it(self):
        self.launch()
        self.game.hold_button(*MENU_HELP_BUTTON)
        self.game.wait_for_screen(self.debian_help, TOLERANCE)
        self.assert_close_ends_the_game()

    def test_a_close_in_a_game_ends_it(self):
        self.launch()
        self.start_game()
        self.assert_close_ends_the_game()

    def test_a_close_on_the_game_over_screen_ends_it(self):
        self.launch()
        self.start_game()
        self.game.key_down("Down")
        try:
            wait_for_game_over(self.game, self.game_over, GAME_BOUND)
        finally:
            self.game.key_up("Down")
        self.assert_close_ends_the_game()


if __name__ == "__main__":
    unittest.main()
