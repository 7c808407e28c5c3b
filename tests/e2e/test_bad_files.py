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

Every picture, sound and font is also cut short, as an interrupted copy
leaves it: to nothing, to its header, to half and by its last few bytes.
A run that does not end by itself fails, under the name of the file and the
cut. A file start-up tests ends start-up as if missing, unless its loader
takes the part that is left. The others are cut a kind at a time; with them
the game is played from the menu until a cup is judged, so that the damaged
pictures are due on the screen, and then closed. These runs take the
keyboard and the pointer, so each has an X server of its own.
"""

import os
import queue
import struct
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

import harness
from harness import MENU_PLAY_BUTTON
from test_game import PLAYFIELD_MARGINS, crop, matches

FAILURE_STATUS = 255  # main returns -1
# The game's catalogue, as its code holds it: each entry's name, kind, paths,
# whether start-up requires it, and the message and stream of its failure.
FILES = {entry["name"]: entry for entry in harness.catalogue()["files"]}
# Each required file, in load order, with its (message, stream).
REQUIRED = harness.required_files()
FRUIT_PICTURES = FILES["fruitImages"]["paths"]
ANIMATION_FOLDERS = list(dict.fromkeys(os.path.dirname(path) for path in FILES["resultFrames"]["paths"]))
FRAMES_PER_FOLDER = len(FILES["resultFrames"]["paths"]) // len(ANIMATION_FOLDERS)
# Every path of the catalogue (the font once, at both sizes), and the font's
# licence beside it.
DATA_FILE_COUNT = len({path for entry in FILES.values() for path in entry["paths"]}) + 1
# No more games at once than the machine has processors: a game preempted
# while Allegro's OpenAL driver stops its voice can miss the voice's last
# signal, and its end guard then fires, which fails the run.
PARALLEL_RUNS = min(4, os.cpu_count() or 1)
# Games that take the keyboard at once, each on an X server of its own. The
# Windows program's games all run under one Wine server, which keeps one
# foreground window for all of them, so that a key could reach another game:
# there they play one at a time.
PLAYING_RUNS = 1 if os.environ.get("ZIMBRELLO_WINDOWS") else PARALLEL_RUNS
CUTS = ["to nothing", "to the header", "to half", "by the last bytes"]
LAST_BYTES = 4
# Holding DOWN, the first cup is full and judged about four seconds into a
# game; a result animation then plays over it unless no fruit matched (about
# one game in six), which ends the game instead.
PLAY_SECONDS = 8
# Left of the first column's fruits, where only "Placar: " draws white.
HUD_LABEL_AREA = (55, 0, 80, 28)
WHITE = 200


def header_length(path, data):
    """Bytes of a file's format header, before its first picture or sound data."""
    kind = os.path.splitext(path)[1]
    if kind == ".png":  # the signature and the IHDR chunk
        return 8 + 12 + struct.unpack(">I", data[8:12])[0]
    if kind == ".jpg":  # the segments up to the end of the first scan's header
        at = 2
        while True:
            end = at + 2 + struct.unpack(">H", data[at + 2 : at + 4])[0]
            if data[at + 1] == 0xDA:
                return end
            at = end
    if kind == ".wav":  # the RIFF chunks up to the data chunk's samples
        at = 12
        while data[at : at + 4] != b"data":
            at += 8 + struct.unpack("<I", data[at + 4 : at + 8])[0]
        return at + 8
    if kind == ".ogg":  # the pages before the first that holds sound
        at = 0
        while struct.unpack("<q", data[at + 6 : at + 14])[0] == 0:
            segments = data[at + 26]
            at += 27 + segments + sum(data[at + 27 : at + 27 + segments])
        return at
    if kind == ".ttf":  # the offset table and the table directory
        return 12 + 16 * struct.unpack(">H", data[4:6])[0]
    raise ValueError(f"no header known for {path}")


def cut_length(path, data, cut):
    return {
        "to nothing": 0,
        "to the header": header_length(path, data),
        "to half": len(data) // 2,
        "by the last bytes": len(data) - LAST_BYTES,
    }[cut]


def last_font_table(data):
    tables = struct.unpack(">H", data[4:6])[0]
    # Each entry: tag, checksum, offset, length.
    entries = [struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i]) for i in range(tables)]
    return max(entries, key=lambda entry: entry[2])[0].decode()


def required_cut_failure(path, cut):
    """What start-up reports for a required file cut short, or None where its
    loader takes what is left: a sound loads from whatever follows its header
    (a WAV header alone gives a sample of the length it announces; Ogg headers
    alone give no samples, a sound taken as missing), and the font cut by its
    last bytes loses only its last table, a timestamp that drawing never reads."""
    kind = os.path.splitext(path)[1]
    if kind == ".wav":
        return REQUIRED[path] if cut == "to nothing" else None
    if kind == ".ogg":
        return REQUIRED[path] if cut in ("to nothing", "to the header") else None
    if kind == ".ttf" and cut == "by the last bytes":
        return None
    return REQUIRED[path]


def data_files():
    """Every file under the game's data/ (links to the source tree's folders
    and to the font), relative to it."""
    root = harness.required_env("ZIMBRELLO_DATA")
    found = []
    for folder, _, names in os.walk(root, followlinks=True):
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


def required_cut_groups(index, cut):
    """The required files to cut, alone or together, for the cut with this
    index. The fruit pictures, loaded and tested as the cup's picture is, take
    the cuts in turn, one each. A sound cut to nothing stops start-up before
    the next is loaded, so each is cut alone; cut elsewhere, each keeps what
    is left and the three are cut together and heard in one game."""
    sounds = [path for entry in FILES.values() if entry["required"] == "atOnce" for path in entry["paths"]]
    fruits = FRUIT_PICTURES
    others = [path for path in REQUIRED if path not in sounds + fruits]
    groups = [[path] for path in others + fruits[index :: len(CUTS)]]
    if cut == "to nothing":
        return groups + [[path] for path in sounds]
    return groups + [sounds]


def untested_by_kind(files):
    """The untested pictures, one group per kind: each is loaded on its own
    and skipped where it is missing, so a kind cut together proves each file."""
    untested = [f for f in files if f not in REQUIRED]
    return [(kind, [f for f in untested if f.endswith(kind)]) for kind in (".png", ".jpg")]


def cut_short(game, path, cut):
    with open(game.data_path(path), "rb") as f:
        data = f.read()
    with open(game.data_path(path), "wb") as f:
        f.write(data[: cut_length(path, data, cut)])


def shows_hud_label(shot):
    area = crop(shot, *HUD_LABEL_AREA).pixels
    return any(min(area[i : i + 3]) >= WHITE for i in range(0, len(area), 3))


def play_until_a_cup_is_judged(game, playfield):
    """From the menu into a game, whose HUD must show its texts; then DOWN is
    held while fruits drop into the first cup."""
    deadline = time.monotonic() + 60
    while not matches(game.screenshot(), playfield, PLAYFIELD_MARGINS):
        if not game.is_running():
            return  # the outcome tells how it ended
        if time.monotonic() > deadline:
            raise AssertionError("no game started within 60 s")
        game.hold_button(*MENU_PLAY_BUTTON)
    game.wait_until(shows_hud_label, 10, "the HUD's label")
    game.key_down("Down")
    time.sleep(PLAY_SECONDS)
    game.key_up("Down")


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
        self.assertEqual(sorted(groups["thumbnails"]), sorted(FILES["fruitThumbs"]["paths"]))

    def test_every_file_missing_or_garbled(self):
        cases = self.cases()
        with ThreadPoolExecutor(PARALLEL_RUNS) as pool:
            runs = [
                pool.submit(self.run_damaged, files, damage, failure is not None)
                for _, files, damage, failure in cases
            ]
            for (name, _, _, failure), run in zip(cases, runs):
                with self.subTest(name):
                    self.assert_outcome(run.result(), failure)

    def assert_outcome(self, result, failure):
        """The one message of a failed start-up on its stream with status -1, or
        a silent run that ended with status 0."""
        self.assertGreaterEqual(result.status, 0, "ended by a signal")
        if failure is None:
            self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))
            return
        message, stream = failure
        output = {"stdout": result.stdout, "stderr": result.stderr}
        other = "stdout" if stream == "stderr" else "stderr"
        self.assertEqual((output[stream], output[other]), (message, ""))
        self.assertEqual(result.status, FAILURE_STATUS)

    def run_cut(self, servers, files, cut, expect_failure):
        """One run on an X server of its own, so that it can take the keyboard
        focus and the pointer."""
        xserver = servers.get()
        game = harness.GameDir(self)
        try:
            for path in files:
                cut_short(game, path, cut)
            game.start(xserver)
            if expect_failure:
                return game.wait_exit(timeout=60)
            game.find_window(timeout=60)
            play_until_a_cup_is_judged(game, self.playfield)
            # A game over fades its screen in, and a fade swallows a close request.
            return game.repeat_until_exit(game.request_close, timeout=60)
        finally:
            if game.process:
                harness.stop_process(game.process)
            servers.put(xserver)

    def cut_cases(self):
        """Name, files, cut, expected (message, stream) or None."""
        files = data_files()
        cases = []
        for index, cut in enumerate(CUTS):
            for group in required_cut_groups(index, cut):
                name = group[0] if len(group) == 1 else "the sounds"
                failure = next(filter(None, (required_cut_failure(p, cut) for p in group)), None)
                cases.append((f"{name} cut {cut}", group, cut, failure))
            cases += [
                (f"untested {kind} pictures cut {cut}", group, cut, None)
                for kind, group in untested_by_kind(files)
            ]
        return cases

    def test_cuts_fall_where_they_are_meant_to(self):
        root = harness.required_env("ZIMBRELLO_DATA")
        for path in [*REQUIRED, *FILES["menuImage"]["paths"], *FILES["lifeImage"]["paths"]]:
            with open(os.path.join(root, path), "rb") as f:
                data = f.read()
            lengths = [cut_length(path, data, cut) for cut in CUTS]
            with self.subTest(path):
                self.assertEqual(lengths, sorted(set(lengths)))
        with open(os.path.join(root, FILES["hudFont"]["paths"][0]), "rb") as f:
            self.assertEqual(last_font_table(f.read()), "FFTM")
        groups = dict(untested_by_kind(data_files()))
        untested = [path for entry in FILES.values() if entry["required"] == "no" for path in entry["paths"]]
        for kind in (".png", ".jpg"):
            self.assertEqual(sorted(groups[kind]), sorted(p for p in untested if p.endswith(kind)))

    def test_every_kind_cut_short(self):
        root = harness.required_env("ZIMBRELLO_DATA")
        self.playfield = harness.load_picture(os.path.join(root, "bitmaps/bg.jpg"))
        servers = queue.Queue()
        for _ in range(PARALLEL_RUNS):
            servers.put(harness.start_xserver(self))
        cases = self.cut_cases()
        # The runs that end at start-up first, and then those that play, so
        # that no window opened by the first takes the foreground from a game
        # being played.
        runs = {}
        for workers, playing in [(PARALLEL_RUNS, False), (PLAYING_RUNS, True)]:
            with ThreadPoolExecutor(workers) as pool:
                for index, (_, files, cut, failure) in enumerate(cases):
                    if (failure is None) == playing:
                        runs[index] = pool.submit(self.run_cut, servers, files, cut, failure is not None)
        for index, (name, _, _, failure) in enumerate(cases):
            with self.subTest(name):
                self.assert_outcome(runs[index].result(), failure)


if __name__ == "__main__":
    unittest.main()
