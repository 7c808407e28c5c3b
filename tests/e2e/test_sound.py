"""The real game's sound, captured as a player would hear it, and listened to.

Each test plays the game through the harness with its sound written to a file
(harness.SoundCapture), marks in that capture what it saw on the screen and
when it pressed keys, and then checks the capture: silence where no sound is
due, the music from a game's first step to its end and past its loop, one
jump for each new fruit and one ring for each result animation.
"""

import os
import subprocess
import threading
import time
import unittest

import numpy as np

import harness
import sound
from harness import PLAYFIELD_BACK_BUTTON, GAME_OVER_BACK_BUTTON, HELP_BACK_BUTTON, MENU_HELP_BUTTON
from harness import TOLERANCE
from test_game import GAME_OVER_BESIDE_SCORE, PLAYFIELD_MARGINS, GameScreenTest, wait_for_game_over

# How long a silent screen is listened to.
LISTEN = 1.5
# Events the first step of a game takes: its own, and the 26 of its fade-in.
FIRST_STEP_EVENTS = 27
# Events of one key press with auto-repeat off: key-down, its character, key-up.
KEY_PRESS_EVENTS = 3
# Steps from a fruit's spawn to the spawn of the next, no cup being judged:
# the first five fruits fall at one rate, the sixth to the fourteenth faster.
SPAWN_INTERVALS = [176] * 5 + [169] * 9
# A long game with no cup filled: three fruits in each column, one press of
# RIGHT in the fall of the 4th, 7th and 10th fruit moves the column on. The
# presses are made this long after the game's music starts, mid-fall.
RIGHT_PRESSES_AT = [10.7, 19.3, 27.7]
# Ends the long game after the music has looped (24 s), between the spawns of
# the 12th fruit (31.9 s) and of the 13th (34.7 s), which would fill a cup.
LONG_GAME = 33.0
# The effects' onsets are quantised to the mixer's buffers (about 23 ms), and
# the steps of a busy machine come a little late: frames of slack.
JUMP_SLACK_FRAMES = 3
# A step made late by a busy machine is late by at most the time the game's
# main thread, which runs every step, spent waiting for a processor in this
# many seconds before it, and by no more than MAX_LATENESS, however long it
# waited: a sound later than that is the game's own fault. (With the machine
# loaded, that thread has waited up to 0.28 s in such a window, and the jumps
# came within 0.05 s of their steps' time.)
LATE_WINDOW = 2.0
MAX_LATENESS = 0.2
WAITING_SAMPLES = 0.1
# Where the capture goes dry. In every game, whatever the machine's load (and
# with the game at the highest priority too), one or two of the capture
# device's buffers come out dry now and then, at most once a second, always
# at the same point of its second and in the same seconds of every game: the
# device's own pacing, told apart by that phase (two or more dropouts within
# PACING_PHASE of it).
# Any other dry stretch is the machine's when the thread that mixes and
# writes the output was kept waiting for a processor in DRY_WINDOW up to its
# end (the stretch and the buffers queued before it) for as long, but for the
# last buffer, which a thread late for part of it leaves dry all the same;
# and it lasts at most MAX_DROPOUT seconds. All together, at most
# DROPOUT_SHARE of the music's time. (With the machine loaded, the longest
# has been 0.14 s, and that thread waited 0.02 to 0.18 s in the window of
# each; other threads, which wake a thousand times a second or draw, wait far
# more without leaving the output dry.) Anything else is a gap in the music.
DRY_WINDOW = 0.3
MIXER_BUFFER = harness.SoundCapture.PERIOD / harness.SoundCapture.RATE
PACING_PHASE = MIXER_BUFFER
PACING_DROPOUT = 2 * PACING_PHASE
MAX_DROPOUT = 0.2
DROPOUT_SHARE = 0.05
# The game's mix, music and effects, as loud as game-audio loudness
# recommendations ask: integrated loudness (ITU-R BS.1770) in this range, in
# LUFS, and true peaks at or below MAX_TRUE_PEAK dBTP.
LOUDNESS_RANGE = (-24.0, -18.0)
MAX_TRUE_PEAK = -1.0
# From the moment a result frame is on the screen to its ring in the capture:
# the screenshot's own time, and the mixer's buffers, in seconds.
RING_BEFORE = 0.15
RING_AFTER = 0.4
# Games played into the first cup, DOWN held, until one shows a result animation.
MAX_GAMES = 6
GAME_BOUND = 90
# Every effect is at least as loud as the music under it (RMS over the
# effect's sounding part), to be heard over it.
EFFECT_OVER_MUSIC_DB = 0.0
# How long a busy machine may stretch an effect's end by starving the output.
EFFECT_TAIL = 0.3
RESULT_FRAME_SIZE = (208, 100)
RESULT_FRAME_MATCH = 0.98
# Opaque pixels compared per result frame.
FRAME_PIXELS = 300


def load_rgba(path):
    width, height = RESULT_FRAME_SIZE
    data = subprocess.run(
        [harness.CONVERT, path, "-depth", "8", "rgba:-"], check=True, capture_output=True, timeout=30
    ).stdout
    return np.frombuffer(data, np.uint8).reshape(height, width, 4)


def load_result_frames(game):
    """Every frame of the four result animations, as a sample of the pixels
    where it is opaque (there it covers whatever is drawn below): their frame
    indices, rows, columns and colours."""
    indices, rows, columns, colours = [], [], [], []
    for points in (25, 50, 75, 100):
        for index in range(22):
            frame = load_rgba(game.data_path(f"anims/{points}/{index}.png"))
            y, x = np.nonzero(frame[..., 3] == 255)
            pick = slice(None, None, max(1, len(y) // FRAME_PIXELS))
            indices.append(np.full(len(y[pick]), index))
            rows.append(y[pick])
            columns.append(x[pick])
            colours.append(frame[y[pick], x[pick], :3].astype(np.int16))
    return tuple(np.concatenate(part) for part in (indices, rows, columns, colours))


def shown_result_frame(shot, frames):
    """The index (0..21) of the result frame shown above a cup, or None."""
    indices, rows, columns, colours = frames
    pixels = as_array(shot)
    where = harness.catalogue()["playfield"]
    for x in where["resultAnimX"]:
        shown = pixels[where["resultAnimY"] + rows, x + columns]
        same = np.all(np.abs(shown - colours) <= TOLERANCE, axis=1)
        # Frame by frame (the four sets run one after another): the share of
        # its pixels that match.
        starts = np.flatnonzero(np.concatenate([[True], np.diff(indices) != 0]))
        share = np.add.reduceat(same, starts) / np.diff(np.append(starts, len(same)))
        best = int(np.argmax(share))
        if share[best] >= RESULT_FRAME_MATCH:
            return int(indices[starts[best]])
    return None


def as_array(image):
    return np.frombuffer(image.pixels, np.uint8).reshape(image.height, image.width, 3).astype(np.int16)


def shows(shot, picture, areas):
    """Whether the screenshot shows the picture (an array) in every area."""
    pixels = as_array(shot)
    return all(
        np.all(np.abs(pixels[y : y + h, x : x + w] - picture[y : y + h, x : x + w]) <= TOLERANCE)
        for x, y, w, h in areas
    )


def capture_pacing_dropouts(dropouts):
    """The dropouts, (capture time, seconds) each, that the capture device's
    pacing makes: short ones at the phase of the second that most of
    the short ones share, if two or more do."""
    short = [(at, seconds) for at, seconds in dropouts if seconds <= PACING_DROPOUT]

    def apart(at, other):
        return abs((at - other + 0.5) % 1.0 - 0.5)

    sharing = [[dropout for dropout in short if apart(dropout[0], at) <= PACING_PHASE] for at, _ in short]
    most = max(sharing, key=len, default=[])
    return most if len(most) >= 2 else []


def output_thread(pid):
    """The game's thread that mixes and writes its output: of its threads, the
    one that has written the most (the capture, 176 kB a second; the others
    write little more than the X protocol)."""

    def written(thread):
        with open(f"/proc/{pid}/task/{thread}/io") as io:
            return int(next(line for line in io if line.startswith("wchar:")).split()[1])

    return max((int(thread) for thread in os.listdir(f"/proc/{pid}/task")), key=written)


def animations(sightings):
    """Result frames seen on the screen, (before, after, frame index) each,
    merged into animations: the earliest and latest moments each can have
    started, as the 60 Hz timer paces it (frames 0..20 last two steps)."""
    merged = []
    for before, after, frame in sightings:
        earliest, latest = before - (2 * frame + 2) * sound.FRAME, after - 2 * frame * sound.FRAME
        if merged and earliest <= merged[-1][1] + 0.2:
            merged[-1] = (min(merged[-1][0], earliest), max(merged[-1][1], latest), before)
        else:
            merged.append((earliest, latest, before))
    return merged


def expected_jumps(fruits, presses_before):
    """Seconds from the first jump to each fruit's jump, when the game's only
    events are the timer's and the key presses counted before each spawn."""
    times = [0.0]
    step = 1
    for fruit in range(1, fruits):
        step += SPAWN_INTERVALS[fruit - 1]
        events = step + FIRST_STEP_EVENTS - 1 - KEY_PRESS_EVENTS * presses_before[fruit]
        times.append((events - 1) * sound.FRAME)
    return times


class SoundTest(GameScreenTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        harness.disable_key_repeat(cls.xserver)

    def setUp(self):
        super().setUp()
        self.capture = self.game.capture_sound()
        audio = lambda name: self.game.data_path("audio/" + name)
        self.jump = sound.read_wav(audio("jump.wav"))
        self.ring = sound.read_wav(audio("ring.wav"))
        self.music = sound.decode_ogg(audio("game.ogg"))
        self.help = harness.load_picture(self.game.data_path("bitmaps/ajuda.jpg"))

    def mark(self):
        return self.capture.now()

    def listen_for(self, seconds):
        """Marks a stretch of what the game plays now."""
        begin = self.mark()
        time.sleep(seconds)
        return begin, self.mark()

    def launch(self):
        super().launch()
        self.waited = [(self.mark(), self.game.main_thread_waiting_time(), self.game.thread_waiting_times())]
        stop = threading.Event()
        sampler = threading.Thread(target=self.note_waiting, args=(stop,))
        sampler.start()
        self.addCleanup(sampler.join)
        self.addCleanup(stop.set)
        self.stop_sampling = stop.set

    def note_waiting(self, stop):
        """Notes, as the capture goes on, how long the game's main thread and
        each of its threads have waited for a processor."""
        while not stop.wait(WAITING_SAMPLES):
            try:
                waited = self.game.main_thread_waiting_time(), self.game.thread_waiting_times()
                self.waited.append((self.mark(), *waited))
            except FileNotFoundError:
                return  # the game has ended

    def lateness(self, at):
        """How late a busy machine may have made the step heard at this moment:
        the time the game's main thread was kept waiting just before it."""
        marks, waited, _ = zip(*self.waited)
        waited = float(np.interp(at, marks, waited) - np.interp(at - LATE_WINDOW, marks, waited))
        return min(waited, MAX_LATENESS)

    def output_thread_wait(self, at):
        """How long the thread that writes the output was kept waiting for a
        processor in DRY_WINDOW up to this moment."""
        marks, _, threads = zip(*self.waited)
        times = [by_thread.get(self.output_thread, 0.0) for by_thread in threads]
        return float(np.interp(at, marks, times) - np.interp(at - DRY_WINDOW, marks, times))

    def wall_clock_of_music_start(self, before_game):
        """When the music of the game just started began, on the monotonic clock:
        the game's first step waits for the timer's first tick after it."""
        now, at = time.monotonic(), self.mark()
        return now - (at - sound.first_sound(sound.read_wav(self.capture.path), before_game))

    def quit_and_listen(self):
        self.stop_sampling()
        self.output_thread = output_thread(self.game.process.pid)
        self.game.request_close()
        self.assert_ends_cleanly()
        return sound.read_wav(self.capture.path)

    def effects(self, heard):
        """Onset and length of every effect in a capture."""
        found = []
        for sample in (self.jump, self.ring):
            found += [(onset, sample.duration) for onset in sound.find_onsets(heard, sound.effect_template(sample))]
        return found

    def after_effects(self, heard, stretch):
        """A stretch of listening, from the end of any effect begun before it:
        the effects play to their end, past the end of a game."""
        begin, end = stretch
        ends = [onset + length + EFFECT_TAIL for onset, length in self.effects(heard) if onset < begin]
        return max([begin] + ends), end

    def jumps(self, heard):
        return sound.find_onsets(heard, sound.effect_template(self.jump))

    def rings(self, heard):
        return sound.find_onsets(heard, sound.effect_template(self.ring))

    def music_from(self, heard, before_game, end):
        """The music of a game started after a silent moment, followed from its
        start to end."""
        start = sound.first_sound(heard, before_game)
        track = sound.track_music(heard, self.music, start, end, self.effects(heard))
        self.assert_dropouts_are_the_machines(track, end - start)
        self.assert_mix_loudness(heard, start, end)
        return start, track

    def assert_dropouts_are_the_machines(self, track, length):
        """Every stretch where the output went dry is the capture device's
        pacing or came while the thread that writes the output was kept
        waiting at least as long, and they were short and few."""
        pacing = capture_pacing_dropouts(track.dropouts)
        for at, seconds in track.dropouts:
            if (at, seconds) in pacing:
                print(f"the capture device's pacing left {seconds:.3f} s dry at {at:.2f} s")
                continue
            waited = self.output_thread_wait(at + seconds)
            print(f"the output went dry at {at:.2f} s for {seconds:.3f} s; its thread had been kept "
                  f"waiting {waited:.3f} s for a processor")
            explained = min(waited + MIXER_BUFFER, MAX_DROPOUT)
            self.assertLessEqual(seconds, explained, f"a gap in the music at {at:.2f} s")
        dry = sum(seconds for _, seconds in track.dropouts)
        self.assertLessEqual(dry, DROPOUT_SHARE * length, f"the output went dry {len(track.dropouts)} times, "
                             f"for {dry:.2f} s of {length:.1f} s")

    def assert_mix_loudness(self, heard, start, end):
        mix = sound.Sound(heard.rate, heard.between(start, end))
        loudness, peak = sound.integrated_loudness(mix), sound.true_peak_db(mix)
        print(f"the game's mix from {start:.2f} s to {end:.2f} s: {loudness:.1f} LUFS integrated, "
              f"true peak {peak:.1f} dBTP")
        low, high = LOUDNESS_RANGE
        self.assertTrue(low <= loudness <= high, f"{loudness:.1f} LUFS, not within {low} to {high}")
        self.assertLessEqual(peak, MAX_TRUE_PEAK, f"true peak {peak:.1f} dBTP")

    def assert_effects_stand_out(self, track, onsets, sample, what):
        length = sound.sounding_length(sample)
        for onset in onsets:
            effect, music = sound.effect_figures(track, onset, length)
            print(f"{what} at {onset:.2f} s: {effect:.1f} dBFS over music at {music:.1f} dBFS "
                  f"({effect - music:+.1f} dB)")
            self.assertGreater(effect - music, EFFECT_OVER_MUSIC_DB, f"{what} at {onset:.2f} s")

    def test_screens_are_silent_and_the_music_plays_from_the_first_step_to_the_back_button(self):
        self.launch()
        menu = self.listen_for(LISTEN)
        self.game.hold_button(*MENU_HELP_BUTTON)
        self.game.wait_for_screen(self.help, TOLERANCE)
        help_screen = self.listen_for(LISTEN)
        self.game.hold_button(*HELP_BACK_BUTTON)
        self.game.wait_for_screen(self.menu, TOLERANCE)
        before_game = self.mark()
        self.start_game()
        time.sleep(2)
        game_left = self.mark()
        self.game.hold_button(*PLAYFIELD_BACK_BUTTON)
        self.game.wait_for_screen(self.menu, TOLERANCE)
        menu_again = self.listen_for(LISTEN)
        heard = self.quit_and_listen()

        sound.assert_silent(heard, *menu, "the menu")
        sound.assert_silent(heard, *help_screen, "the help screen")
        sound.assert_silent(heard, *menu_again, "the menu after the back button")
        start, track = self.music_from(heard, before_game, game_left)
        jumps = self.jumps(heard)
        self.assertTrue(jumps, "the first fruit was not heard")
        # The music is started just before the first step waits for its event.
        lead = jumps[0] - start
        allowed = JUMP_SLACK_FRAMES * sound.FRAME + self.lateness(jumps[0])
        print(f"the first jump came {lead:.3f} s after the music, within {allowed:.3f} s")
        self.assertGreaterEqual(lead, -sound.FRAME, "the first jump came before the music")
        self.assertLessEqual(lead, allowed, f"the first jump came {lead / sound.FRAME:.1f} frames after the music")
        sound.assert_music_plays(track, "a game")
        self.assertEqual(self.rings(heard), [], "no cup was judged, yet a ring was heard")

    def test_the_music_loops_and_every_new_fruit_is_heard_as_it_appears(self):
        self.launch()
        before_game = self.mark()
        self.start_game()
        first_fruit = self.wall_clock_of_music_start(before_game)
        for press_at in RIGHT_PRESSES_AT:
            time.sleep(max(0.0, first_fruit + press_at - time.monotonic()))
            self.game.press_key("Right")
        time.sleep(max(0.0, first_fruit + LONG_GAME - time.monotonic()))
        game_left = self.mark()
        self.game.hold_button(*PLAYFIELD_BACK_BUTTON)
        self.game.wait_for_screen(self.menu, TOLERANCE)
        menu_again = self.listen_for(LISTEN)
        heard = self.quit_and_listen()

        start, track = self.music_from(heard, before_game, game_left)
        music_heard = game_left - start - sum(seconds for _, seconds in track.gaps)
        self.assertGreater(music_heard, self.music.duration + 1, "the music did not come round")
        sound.assert_music_plays(track, "a game longer than the music")
        sound.assert_silent(heard, *menu_again, "the menu after the back button")
        self.assertEqual(self.rings(heard), [], "no cup was judged, yet a ring was heard")

        jumps = self.jumps(heard)
        unshifted = expected_jumps(len(SPAWN_INTERVALS), [0] * len(SPAWN_INTERVALS))
        presses = [sum(1 for at in RIGHT_PRESSES_AT if at < due) for due in unshifted]
        due = [at for at in expected_jumps(len(presses), presses) if at < LONG_GAME]
        heard_at = [onset - jumps[0] for onset in jumps] if jumps else []
        self.assertEqual(len(jumps), len(due), f"jumps heard at {heard_at}, due at {due}")
        for fruit, (onset, at, when) in enumerate(zip(jumps, heard_at, due), start=1):
            slack = JUMP_SLACK_FRAMES * sound.FRAME + self.lateness(jumps[0]) + self.lateness(onset)
            print(f"fruit {fruit}: its jump {at - when:+.3f} s from its time, within {slack:.3f} s")
            self.assertLessEqual(
                abs(at - when), slack,
                f"fruit {fruit}: jump heard {at:.3f} s after the first, due at {when:.3f} s",
            )
        self.assert_effects_stand_out(track, jumps, self.jump, "jump")

    def watch_a_game(self, frames, sightings):
        """Watches a game, DOWN held, to its game-over screen: notes every result
        frame seen and answers when the playfield was last seen unfaded."""
        playfield, game_over = as_array(self.playfield), as_array(self.game_over)
        window = harness.WindowPixels(self.xserver, self.game.window)
        self.addCleanup(window.close)
        last_playing = self.mark()
        deadline = time.monotonic() + GAME_BOUND
        while time.monotonic() < deadline:
            self.assertTrue(self.game.is_running(), "the game ended")
            before = self.mark()
            shot = window.grab()
            after = self.mark()
            if shows(shot, game_over, GAME_OVER_BESIDE_SCORE):
                return last_playing
            if shows(shot, playfield, PLAYFIELD_MARGINS):
                last_playing = before
            frame = shown_result_frame(shot, frames)
            if frame is not None:
                sightings.append((before, after, frame))
        self.fail(f"no game-over screen within {GAME_BOUND} s")

    def test_each_result_animation_rings_and_the_game_over_screen_is_silent(self):
        frames = load_result_frames(self.game)
        self.launch()
        sightings, games = [], []
        while not sightings and len(games) < MAX_GAMES:
            if games:
                # A press during the game-over fade-in would be lost.
                wait_for_game_over(self.game, self.game_over, GAME_BOUND)
                self.game.hold_button(*GAME_OVER_BACK_BUTTON)
                self.game.wait_for_screen(self.menu, TOLERANCE)
            before_game = self.mark()
            self.start_game()
            self.game.key_down("Down")
            try:
                last_playing = self.watch_a_game(frames, sightings)
            finally:
                self.game.key_up("Down")
            games.append((before_game, last_playing, self.listen_for(LISTEN)))
        heard = self.quit_and_listen()
        self.assertTrue(sightings, f"no result animation in {MAX_GAMES} games")

        rings, jumps = self.rings(heard), self.jumps(heard)
        seen = animations(sightings)
        self.assertEqual(len(rings), len(seen), f"rings heard at {rings}, animations seen {seen}")
        for ring, (earliest, latest, before) in zip(rings, seen):
            low = earliest - RING_BEFORE - self.lateness(before)
            self.assertTrue(
                low <= ring <= latest + RING_AFTER,
                f"a ring at {ring:.2f} s for an animation that started between {earliest:.2f} s "
                f"and {latest:.2f} s",
            )
            # The next fruit spawns a step later; the one effect voice is busy.
            drowned = [jump for jump in jumps if ring - 2 * sound.FRAME <= jump <= ring + self.ring.duration]
            self.assertEqual(drowned, [], f"a jump was heard over the ring at {ring:.2f} s")
        for before_game, last_playing, game_over in games:
            start, track = self.music_from(heard, before_game, last_playing)
            sound.assert_music_plays(track, "a game played to its end")
            sound.assert_silent(heard, *self.after_effects(heard, game_over), "the game-over screen")
            self.assert_effects_stand_out(track, [r for r in rings if start < r < last_playing], self.ring, "ring")

if __name__ == "__main__":
    unittest.main()
