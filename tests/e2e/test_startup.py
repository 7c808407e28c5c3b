"""Start-up of the real game: the files it cannot do without, and those it can."""

import unittest

import harness
from harness import MENU_QUIT_BUTTON

FAILURE_STATUS = 255  # main returns -1
BLACK = harness.Image.filled(harness.WINDOW_WIDTH, harness.WINDOW_HEIGHT, (0, 0, 0))


def damage(game, removed, garbled):
    for path in removed:
        game.remove(path)
    for path in garbled:
        game.corrupt(path)


class StartupFailureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xserver = harness.start_xserver_for_class(cls)

    # name, files removed, files replaced by garbage; start-up says the
    # message of the first of them, on its stream, as the catalogue gives it
    CASES = [
        ("font missing", ["KOMIKAX_.ttf"], []),
        ("cup missing", ["bitmaps/copo.png"], []),
        ("background missing", ["bitmaps/bg.jpg"], []),
        ("last fruit missing", ["bitmaps/frutas/morango.png"], []),
        ("first fruit missing", ["bitmaps/frutas/limao.png"], []),
        (
            "cup and background missing: one message",
            ["bitmaps/copo.png", "bitmaps/bg.jpg"],
            [],
        ),
        ("cup unreadable", [], ["bitmaps/copo.png"]),
        ("jump sound missing", ["audio/jump.wav"], []),
        ("ring sound missing", ["audio/ring.wav"], []),
        ("only the music missing", ["audio/game.ogg"], []),
    ]

    def test_one_message_on_its_stream_and_failure_status(self):
        for name, removed, garbled in self.CASES:
            with self.subTest(name):
                message, stream = harness.required_files()[(removed + garbled)[0]]
                game = harness.GameDir(self)
                damage(game, removed, garbled)
                game.start(self.xserver)
                result = game.wait_exit()
                output = {"stdout": result.stdout, "stderr": result.stderr}
                other_stream = "stdout" if stream == "stderr" else "stderr"
                self.assertEqual(output[stream], message)
                self.assertEqual(output[other_stream], "")
                self.assertEqual(result.status, FAILURE_STATUS)


class UntestedFilesTest(unittest.TestCase):
    """Pictures that start-up does not test: missing or unreadable, the game
    says nothing, reaches the menu and quits normally."""

    @classmethod
    def setUpClass(cls):
        cls.xserver = harness.start_xserver_for_class(cls)

    # name, files removed, files replaced by garbage, whether the menu picture is left
    CASES = [
        ("menu picture missing", ["bitmaps/menu.jpg"], [], False),
        ("menu picture unreadable", [], ["bitmaps/menu.jpg"], False),
        ("thumbnail missing", ["bitmaps/frutas/tb-uva.png"], [], True),
        ("last animation frame missing", ["anims/100/21.png"], [], True),
        ("animation frame unreadable", [], ["anims/25/0.png"], True),
        ("icon missing", ["bitmaps/icon.png"], [], True),
        ("icon unreadable", [], ["bitmaps/icon.png"], True),
        ("loading picture missing", ["bitmaps/loading.jpg"], [], True),
        ("help and game-over pictures missing", ["bitmaps/ajuda.jpg", "bitmaps/gameover.jpg"], [], True),
        ("life icon unreadable", [], ["bitmaps/vida.png"], True),
    ]

    def test_silent_start_and_normal_quit(self):
        for name, removed, garbled, menu_left in self.CASES:
            with self.subTest(name):
                game = harness.GameDir(self)
                expected = (
                    harness.load_picture(game.data_path("bitmaps/menu.jpg")) if menu_left else BLACK
                )
                damage(game, removed, garbled)
                game.start(self.xserver)
                game.find_window()
                game.wait_for_screen(expected, tolerance=2)
                result = game.hold_until_exit(*MENU_QUIT_BUTTON)
                self.assertEqual((result.stdout, result.stderr), ("", ""))
                self.assertEqual(result.status, 0)


if __name__ == "__main__":
    unittest.main()
