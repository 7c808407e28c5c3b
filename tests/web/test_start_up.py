"""A required file missing from the packed data: the page shows what the
desktop game says, and that the game could not start."""

import os
import re
import unittest

import page

# A required file of each stage that says why start-up failed, by its path
# in the data folder. The font's and the pictures' messages go to the error
# stream, a sound's to the output stream: the page shows both.
MISSING = ["bitmaps/bg.jpg", "KOMIKAX_.ttf", "audio/jump.wav"]
START_UP_TIMEOUT = 90


def source(relative):
    with open(os.path.join(page.ROOT, "src", relative)) as header:
        return header.read()


def catalogue_entry(path):
    """The load stage of a file in the game's table, and whether start-up requires it."""
    match = re.search(rf'FILE\(\w+, \w+, "{re.escape(path)}", \w+, \d+, (\w+), (\w+)\)', source("layout/catalogue.h"))
    if not match:
        raise RuntimeError(f"{path} is not in src/layout/catalogue.h")
    return match.group(1), match.group(2)


def failure_of(stage):
    """What start-up says when a required file of the stage failed."""
    match = re.search(rf'case LoadStage::{stage}:\s*return \{{"(.*?)", Stream::\w+\}};', source("app/load_failures.h"))
    if not match:
        raise RuntimeError(f"no start-up message for the stage {stage} in src/app/load_failures.h")
    return match.group(1).replace("\\n", "\n")


class StartUpTest(unittest.TestCase):
    def test_a_missing_required_file_ends_start_up_with_the_desktop_games_message(self):
        for path in MISSING:
            with self.subTest(missing=path):
                stage, required = catalogue_entry(path)
                self.assertNotEqual(required, "no", f"start-up does not require {path}")
                try:
                    self.assert_start_up_fails_without(path, failure_of(stage))
                finally:
                    self.doCleanups()  # each case's server, browser and copy, before the next

    def assert_start_up_fails_without(self, path, message):
        site = page.site_with_data(self, lambda data: os.remove(os.path.join(data, path)))
        browser = page.open_page(self, site)
        page.wait_until(lambda: browser.shown("end"), START_UP_TIMEOUT, "the end of start-up on the page")
        self.assertEqual(browser.text("end-message"), "O jogo não pôde começar.")
        self.assertEqual(browser.text("messages"), message)
        self.assertTrue(not browser.shown("canvas") or browser.covers_canvas("end"), "the canvas is still in front")


if __name__ == "__main__":
    unittest.main()
