"""A required file missing from the packed data: the page shows what the
desktop game says, and that the game could not start."""

import os
import unittest

import page
from page import harness

# A required file of each stage that says why start-up failed, by its path
# in the data folder. The font's and the pictures' messages go to the error
# stream, a sound's to the output stream: the page shows both.
MISSING = ["bitmaps/bg.jpg", "KOMIKAX_.ttf", "audio/jump.wav"]
START_UP_TIMEOUT = 90


def catalogue_entry(path):
    """The game's table's entry of a file, by its path in the data folder."""
    for entry in harness.catalogue()["files"]:
        if path in entry["paths"]:
            return entry
    raise RuntimeError(f"{path} is not in the game's catalogue")


class StartUpTest(unittest.TestCase):
    def test_a_missing_required_file_ends_start_up_with_the_desktop_games_message(self):
        for path in MISSING:
            with self.subTest(missing=path):
                entry = catalogue_entry(path)
                self.assertNotEqual(entry["required"], "no", f"start-up does not require {path}")
                message, _ = entry["failure"]
                try:
                    self.assert_start_up_fails_without(path, message)
                finally:
                    self.doCleanups()  # each case's server, browser and copy, before the next

    def assert_start_up_fails_without(self, path, message):
        site = page.site_with_data(self, lambda data: os.remove(os.path.join(data, path)))
        browser = page.open_page(self, site)
        page.wait_until(lambda: browser.shown("end"), START_UP_TIMEOUT, "the end of start-up on the page")
        self.assertEqual(browser.text("end-message"), "O jogo não pôde começar.")
        self.assertEqual(browser.text("messages"), message)
        self.assertTrue(not browser.shown("canvas") or browser.covers_canvas("end"), "the canvas is still in front")
        # The page writes the game's error stream to the console as errors: that message, and no other error.
        # The console quotes it, escaping its quotes.
        others = [
            entry for entry in browser.severe_console_entries() if message.strip() not in entry["message"].replace("\\'", "'")
        ]
        self.assertEqual(others, [], "errors in the browser's console besides the game's message")


if __name__ == "__main__":
    unittest.main()
