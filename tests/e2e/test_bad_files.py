"""Every file of data/, missing or replaced by garbage, under the real game.

A file that start-up tests ends start-up with its one message, on its stream,
and status -1. Any other file is harmless: the game starts silently, reaches
the menu and quits with status 0 on a close request. No run ends by a signal.

The files that start-up tests are damaged one by one. The untested ones are
damaged a kind at a time (each folder of animation frames, the thumbnails,
every other file alone): their loads are independent of each other and each
slot is checked on its own where it is used, so a kind damaged together
proves every file of it harmless. The runs share one X server and go in
parallel; they touch neither the pointer nor the keyboard, only their own
window's close request.
"""

import os
import unittest
from concurrent.futures import ThreadPoolExecutor

import harness

IMAGE_FAILURE = ("failed to load image!\n", "stderr")
FONT_FAILURE = ("Could not load 'KOMIKAX_.ttf'.\n", "stderr")
SAMPLE_FAILURE = ("Audio clip sample not loaded!\n", "stdout")
FAILURE_STATUS = 255  # main returns -1
FRUITS = ["limao", "tangerina", "cereja", "maca", "uva", "melancia", "morango"]
REQUIRED = {
    "KOMIKAX_.ttf": FONT_FAILURE,
    "bitmaps/copo.png": IMAGE_FAILURE,
    "bitmaps/bg.jpg": IMAGE_FAILURE,
    **{f"bitmaps/frutas/{fruit}.png": IMAGE_FAILURE for fruit in FRUITS},
    "audio/jump.wav": SAMPLE_FAILURE,
    "audio/ring.wav": SAMPLE_FAILURE,
    "audio/game.ogg": SAMPLE_FAILURE,
}
ANIMATION_FOLDERS = ["anims/25", "anims/50", "anims/75", "anims/100"]
FRAMES_PER_FOLDER = 22
# The font, 22 other pictures, 88 animation frames, 3 sounds and the font's licence.
DATA_FILE_COUNT = 115
PARALLEL_RUNS = 4


def data_files():
    """Every file under the source data/, relative to it."""
    root = harness.required_env("ZIMBRELLO_DATA")
    found = []
    for folder, _, names in os.walk(root):
        found += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(found)


def untested_groups(files):
    """The untested files by kind: name and files of each group."""
    untested = [f for f in files if f not in REQUIRED]
    groups = []
    for folder in ANIMATION_FOLDERS:
        groups.append((folder, [f for f in untested if os.path.dirname(f) == folder]))
    groups.append(("thumbnails", [f for f in untested if os.path.basename(f).startswith("tb-")]))
    grouped = {f for _, members in groups for f in members}
    groups += [(f, [f]) for f in untested if f not in grouped]
    return groups



class BadFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xserver = harness.start_xserver_for_class(cls)

    def run_damaged(self, files, damage, expect_failure):
        game = harness.GameDir(self)
        for path in files:
            damage(game, path)
        game.start(self.xserver)
        if expect_failure:
            return game.wait_exit(timeout=60)
        game.find_window(timeout=60, focus=False)
        # The menu fades in first, and a fade swallows a close request.
        return game.repeat_until_exit(game.request_close, timeout=60)

    def cases(self):
        """Name, files, whether they are removed or garbled, expected (message, stream) or None."""
        files = data_files()
        modes = [("missing", harness.GameDir.remove), ("garbage", harness.GameDir.corrupt)]
        cases = []
        for mode, damage in modes:
            cases += [(f"{path} {mode}", [path], damage, REQUIRED[path]) for path in REQUIRED]
            cases += [(f"{name} {mode}", group, damage, None) for name, group in untested_groups(files)]
        return cases

    def test_data_holds_every_catalogue_file(self):
        files = data_files()
        self.assertEqual(len(files), DATA_FILE_COUNT)
        self.assertLessEqual(set(REQUIRED), set(files))
        groups = dict(untested_groups(files))
        for folder in ANIMATION_FOLDERS:
            self.assertEqual(
                sorted(groups[folder]), sorted(f"{folder}/{n}.png" for n in range(FRAMES_PER_FOLDER))
            )
        self.assertEqual(len(groups["thumbnails"]), len(FRUITS))

    def test_every_file_missing_or_garbled(self):
        cases = self.cases()
        with ThreadPoolExecutor(PARALLEL_RUNS) as pool:
            runs = [
                pool.submit(self.run_damaged, files, damage, failure is not None)
                for _, files, damage, failure in cases
            ]
            for (name, _, _, failure), run in zip(cases, runs):
                with self.subTest(name):
                    result = run.result()
                    self.assertGreaterEqual(result.status, 0, "ended by a signal")
                    if failure is None:
                        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))
                        continue
                    message, stream = failure
                    output = {"stdout": result.stdout, "stderr": result.stderr}
                    other = "stdout" if stream == "stderr" else "stderr"
                    self.assertEqual((output[stream], output[other]), (message, ""))
                    self.assertEqual(result.status, FAILURE_STATUS)


if __name__ == "__main__":
    unittest.main()
