"""The menu and help screens of the real game, driven with the mouse and keys."""

import time
import unittest

import harness
from harness import MENU_HELP_BUTTON, MENU_QUIT_BUTTON, TOLERANCE
from harness import HELP_BACK_BUTTON as BACK_BUTTON
from test_game import GameScreenTest

# Longer than a fade-out and the fade-in back, so that a wrongly taken press
# shows on the screen even if it leads straight back to the menu.
WATCH = 1.2


class MenuTest(GameScreenTest):
    def setUp(self):
        super().setUp()
        self.help = harness.load_picture(self.game.data_path("bitmaps/ajuda.jpg"))
        self.assertTrue(self.help.is_bright())  # told apart from its fade-in's last step
        self.launch()

    def assert_still_on_menu(self):
        self.assertTrue(self.game.is_running())
        count, largest = self.game.screenshot().differences(self.menu, TOLERANCE)
        self.assertEqual(count, 0, f"the window left the menu picture (largest difference {largest})")

    def assert_menu_stays(self):
        """Watches the window for a while: every screenshot must be the menu."""
        deadline = time.monotonic() + WATCH
        while time.monotonic() < deadline:
            self.assert_still_on_menu()

    def assert_quits_cleanly(self):
        self.game.hold_button(*MENU_QUIT_BUTTON)
        result = self.game.wait_exit()
        self.assertEqual((result.stdout, result.stderr), ("", ""))
        self.assertEqual(result.status, 0)

    def test_menu_is_shown_at_full_brightness_after_the_fade_in(self):
        # Without bright pixels the last fade step would pass for the picture.
        self.assertTrue(self.menu.is_bright())
        self.assertEqual(
            (self.menu.width, self.menu.height), (harness.WINDOW_WIDTH, harness.WINDOW_HEIGHT)
        )
        self.assert_still_on_menu()
        self.assert_quits_cleanly()

    def test_help_and_back_to_the_menu_then_quit(self):
        self.game.hold_button(*MENU_HELP_BUTTON)
        self.game.wait_for_screen(self.help, TOLERANCE)
        self.game.hold_button(*BACK_BUTTON)
        self.game.wait_for_screen(self.menu, TOLERANCE)
        self.assert_quits_cleanly()

    def test_close_request_on_the_menu(self):
        self.game.request_close()
        result = self.game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))

    def test_close_request_on_the_help_screen(self):
        self.game.hold_button(*MENU_HELP_BUTTON)
        self.game.wait_for_screen(self.help, TOLERANCE)
        self.game.request_close()
        result = self.game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))

    def test_presses_beside_the_buttons_do_nothing(self):
        # Just left of play, both gaps at their first and last columns, below the row.
        for point in [(127, 520), (294, 520), (315, 524), (483, 524), (505, 520), (400, 550)]:
            with self.subTest(point=point):
                self.game.hold_button(*point)
                self.assert_menu_stays()
        self.assert_quits_cleanly()

    def test_keys_do_nothing_on_the_menu(self):
        for key in ["Left", "Right", "Down", "Up", "Return", "space", "Escape", "q"]:
            self.game.press_key(key)
        self.game.press_key("Down", hold=1.0)  # long enough to auto-repeat
        self.assert_menu_stays()
        self.assert_quits_cleanly()


if __name__ == "__main__":
    unittest.main()
