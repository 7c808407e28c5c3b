"""Whole games of the real binary: from the menu into a game, to its end and back."""

import os
import unittest

import harness
from harness import PLAYFIELD_BACK_BUTTON, GAME_OVER_BACK_BUTTON, MENU_PLAY_BUTTON, MENU_QUIT_BUTTON, TOLERANCE

# Holding DOWN, every fruit drops into the first cup; a game then lasts a few
# cups, well under this bound even when lucky matches win lives back.
GAME_BOUND = 150

# Window areas where nothing but the full-window picture is ever drawn: the
# playfield's margins (harness.PLAYFIELD_MARGINS) and the left half of the
# game-over screen.
PLAYFIELD_MARGINS = harness.PLAYFIELD_MARGINS
GAME_OVER_BESIDE_SCORE = [(0, 0, 450, 600)]
# Where the final score stands, centred on x 612 with its top at y 295.
SCORE_AREA = (560, 300, 105, 60)
# The score is drawn one step after the game-over picture has faded in.
SCORE_WAIT = 10


def crop(image, x, y, width, height):
    return image.crop(x, y, width, height)


def matches(shot, picture, areas):
    return all(
        crop(shot, *area).differences(crop(picture, *area), TOLERANCE)[0] == 0 for area in areas
    )


def leaving(picture, areas=None):
    """Whether a screenshot shows the screen of picture left: its areas
    (the whole window by default) no longer match it, as from the first
    step of a fade-out on."""
    return lambda shot: not matches(shot, picture, areas or [(0, 0, picture.width, picture.height)])


def wait_for_playfield(game, playfield):
    # The first step's fade-in ends at level 250, darker than the margins.
    return game.wait_until(
        lambda shot: matches(shot, playfield, PLAYFIELD_MARGINS), 30, "the playfield"
    )


def wait_for_game_over(game, picture, timeout):
    """Waits for the game-over screen with its final score drawn.

    The picture fades in up to full brightness, so the fade's last step
    already shows it; only the screen's own steps draw the score over it.
    """
    shows_picture = lambda shot: matches(shot, picture, GAME_OVER_BESIDE_SCORE)
    game.wait_until(shows_picture, timeout, "the game-over screen")
    return game.wait_until(
        lambda shot: shows_picture(shot) and not matches(shot, picture, [SCORE_AREA]),
        SCORE_WAIT,
        "a final score on the game-over screen",
    )


def has_dark_text(image):
    return any(max(image.pixel(x, y)) < 60 for y in range(image.height) for x in range(image.width))


class GameScreenTest(unittest.TestCase):
    """A game in its own directory, and the pictures its screens are matched with."""

    @classmethod
    def setUpClass(cls):
        cls.xserver = harness.start_xserver_for_class(cls)

    def setUp(self):
        self.game = harness.GameDir(self)
        load = lambda name: harness.load_picture(self.game.data_path("bitmaps/" + name))
        self.menu = load("menu.jpg")
        self.playfield = load("bg.jpg")
        self.game_over = load("gameover.jpg")
        # The waits below take the playfield and the menu at full brightness as
        # the sign that the fade-in is over and the screen's own steps run.
        self.assertTrue(self.menu.is_bright())
        self.assertTrue(any(crop(self.playfield, *area).is_bright() for area in PLAYFIELD_MARGINS))

    def launch(self):
        self.game.start(self.xserver)
        self.game.find_window()
        self.game.wait_for_screen(self.menu, TOLERANCE)

    def start_game(self):
        self.game.hold_button(*MENU_PLAY_BUTTON, until=leaving(self.menu))
        return wait_for_playfield(self.game, self.playfield)

    def assert_ends_cleanly(self):
        result = self.game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))


class GameTest(GameScreenTest):
    def play_to_the_end(self, game_over=None):
        self.start_game()
        self.game.key_down("Down")
        try:
            return wait_for_game_over(self.game, game_over or self.game_over, GAME_BOUND)
        finally:
            self.game.key_up("Down")

    def test_a_whole_game_then_back_to_the_menu_and_quit(self):
        self.launch()
        shot = self.play_to_the_end()
        self.assertTrue(has_dark_text(crop(shot, *SCORE_AREA)), "no final score is drawn")
        self.assertFalse(has_dark_text(crop(self.game_over, *SCORE_AREA)))
        self.game.hold_button(*GAME_OVER_BACK_BUTTON)
        self.game.wait_for_screen(self.menu, TOLERANCE)
        self.game.hold_button(*MENU_QUIT_BUTTON)
        self.assert_ends_cleanly()

    def test_back_button_during_a_game_leads_to_the_menu(self):
        self.launch()
        self.start_game()
        self.game.hold_button(*PLAYFIELD_BACK_BUTTON, until=leaving(self.playfield, PLAYFIELD_MARGINS))
        self.game.wait_for_screen(self.menu, TOLERANCE)
        self.game.request_close()
        self.assert_ends_cleanly()

    def test_close_request_during_a_game(self):
        self.launch()
        self.start_game()
        self.game.request_close()
        self.assert_ends_cleanly()

    def test_close_request_on_the_game_over_screen(self):
        self.launch()
        self.play_to_the_end()
        self.game.request_close()
        self.assert_ends_cleanly()

    def test_a_whole_game_without_the_pictures_that_start_up_does_not_test(self):
        # Nothing of these is drawn, on the playfield or after it: the game is
        # played to its end, and a missing game-over picture leaves it black.
        for folder in ["frutas", "../anims/25", "../anims/50", "../anims/75", "../anims/100"]:
            path = self.game.data_path("bitmaps/" + folder)
            for name in os.listdir(path):
                if folder != "frutas" or name.startswith("tb-"):
                    os.remove(os.path.join(path, name))
        self.game.remove("bitmaps/vida.png")
        self.game.remove("bitmaps/gameover.jpg")
        self.launch()
        self.play_to_the_end(game_over=harness.Image.filled(harness.WINDOW_WIDTH, harness.WINDOW_HEIGHT, (0, 0, 0)))
        self.game.request_close()
        self.assert_ends_cleanly()


if __name__ == "__main__":
    unittest.main()
