"""The browser build's sound: the game's mix as the page hands it to the
browser, and the page's audio output.

Before the page loads, two taps on the Web Audio API (page.AUDIO_TAP) record
every buffer the page's script processor fills with the game's mix, and
whatever is connected to an audio context's destination; the test plays
with the mouse as a player would, reads both back and listens to them with
the desktop tests' analysis (tests/e2e/sound.py): the jump found by a
matched filter with its own samples, the music lined up with game.ogg.

The page fills its audio buffers on its one thread, which also runs the
game and draws it. When that thread is late, the browser plays a stretch of
silence or an old buffer, or drops a buffer filled too late, and the output
then differs from the game's mix by what the machine did. So the game is
judged on its mix, which must hold the music unbroken and every jump in its
place, and the output only on carrying that mix.
"""

import os
import unittest

import numpy as np

import page
from page import BUTTONS, PAGE_TIMEOUT, sound
from page import harness
from test_page import FRESH_TIMEOUT, MENU, PLAYFIELD, PLAYFIELD_MARGINS, fruit_columns

# Listened to after a fruit is seen spawning, for its jump to be recorded
# whole; well before the next one spawns.
AFTER_SPAWN = 0.5
# Steps from a fruit's spawn to the next one's, at the game's 60 Hz, no cup
# being judged: two jumps closer than this are not two spawns.
SPAWN_INTERVAL = 169 / 60
# How long the menu is listened to once the game has been left.
LISTEN = 1.5
# The first jump comes with the game's first step, right after the music
# starts; the software renderer makes the page's steps come late, by up to
# several of the game's 60 Hz frames.
JUMP_LEAD = 0.5
# An effect still sounding when its screen is left plays to its end.
EFFECT_TAIL = 0.3
# A screenshot takes the page's thread, which also feeds the audio output,
# for a good part of a frame: while listening, few of them.
CALM_POLL = 0.5
# Recording the tap's sound, which runs on the browser's audio clock.
RECORD_TIMEOUT = 60
# The music is followed in windows this long, this far apart; a window is
# the music where its normalised correlation with game.ogg, at the best
# position, reaches MATCH (the music's own samples, mixed at one gain, score
# 1.0; another sound, or the music resampled or distorted, far less).
WINDOW = 2048
HOP = 0.1
MATCH = 0.99
# The output is the mix where a window of it is the music.


def audio(name):
    return os.path.join(page.DATA, "audio", name)


def looped_music(music):
    """The music, mono; it followed by its first WINDOW, so that a window from
    any of its positions is in one piece as the looped music plays it; and
    each window's norm at every position."""
    mono = music.mono()
    looped = np.concatenate([mono, mono[:WINDOW]])
    energy = np.concatenate([[0.0], np.cumsum(np.square(looped))])
    return mono, looped, np.sqrt(np.maximum(energy[WINDOW:] - energy[:-WINDOW], 1e-18))


class SoundTest(unittest.TestCase):
    def setUp(self):
        self.jump = sound.read_wav(audio("jump.wav"))
        self.music = sound.decode_ogg(audio("game.ogg"))
        self.browser = page.open_page(self, before_load=page.AUDIO_TAP)

    def mark(self):
        return page.tapped_seconds(self.browser, page.RENDERED)

    def listen_until(self, seconds):
        """Waits until the page has filled its buffers up to this mark."""
        page.wait_until(lambda: self.mark() >= seconds, RECORD_TIMEOUT, f"{seconds:.1f} s of sound mixed")
        return self.mark()

    def test_the_music_and_the_jump_are_heard_in_a_game_and_the_menu_is_silent(self):
        self.browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")
        before_game = self.mark()
        # The first press on the page is the gesture that lets it play sound.
        self.browser.click(*BUTTONS["menuPlay"])
        self.browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield")
        spawned_after, seen = self.spawn_seen()
        game_left = self.listen_until(seen + AFTER_SPAWN)
        self.browser.click(*BUTTONS["playfieldBack"])
        self.browser.wait_for_screen(MENU, what="the menu after the back arrow")
        menu = self.mark()
        menu_end = self.listen_until(menu + self.jump.duration + EFFECT_TAIL + LISTEN)
        mixed = page.tapped_sound(self.browser, page.RENDERED)
        heard = page.tapped_sound(self.browser, page.OUTPUT)
        self.browser.assert_console_clean()

        self.assertEqual(mixed.rate, self.music.rate, "the page mixes at another rate than the music")
        jumps = sound.find_onsets(mixed, sound.effect_template(self.jump))
        effects = [(onset, onset + self.jump.duration) for onset in jumps]
        start = self.music_start(mixed, before_game, game_left, effects)

        # A jump for the spawn seen, and one for each spawn before it: the first
        # with the music's start, within JUMP_LEAD (a lost one fails).
        seen = [onset for onset in jumps if spawned_after <= onset < game_left]
        self.assertEqual(
            len(seen), 1, f"jumps mixed at {jumps}; a fruit spawned between {spawned_after:.2f} and {game_left:.2f} s"
        )
        in_game = [onset for onset in jumps if onset < game_left]
        for earlier, later in zip(in_game, in_game[1:]):
            self.assertGreaterEqual(later - earlier, SPAWN_INTERVAL - sound.FRAME, f"jumps mixed at {jumps}")
        print(f"the first jump came {in_game[0] - start:.3f} s after the music began")
        self.assertGreaterEqual(in_game[0], start - sound.FRAME, "the first jump came before the music")
        self.assertLessEqual(in_game[0] - start, JUMP_LEAD, "the first fruit's jump did not come with the music")
        # A jump begun in the game may ring on into the menu; any other sound there is wrong.
        quiet_from = max([menu] + [onset + self.jump.duration + EFFECT_TAIL for onset in jumps if onset < menu])
        sound.assert_silent(mixed, quiet_from, menu_end, "the menu after the back arrow")
        self.assert_the_output_plays_the_music(heard)

    def spawn_seen(self):
        """Screenshots until one shows a fruit high up right after one that
        showed none: a fruit spawned between the two. Returns the mark before
        the shot without it, from which its jump may be mixed, and the mark
        after the shot with it. Only the last shot without a fruit high up
        bounds the spawn: fruits spawn about three seconds apart and each is
        high up for about a second, so the first such shot may come two
        seconds before the spawn, and a stretch from it can hold two."""
        spawned_after = None

        def spawned():
            nonlocal spawned_after
            before = self.mark()
            high_up = bool(fruit_columns(self.browser.screenshot(), harness.FRESH_BOTTOM))
            if high_up and spawned_after is not None:
                return spawned_after, self.mark()
            spawned_after = None if high_up else before
            return None

        return page.wait_until(spawned, FRESH_TIMEOUT, "a fruit spawning", CALM_POLL)

    def windows(self, mixed, begin, end, effects=()):
        """The capture's windows from the first sound after begin to end that
        no effect overlaps: their first frames and samples."""
        samples = mixed.mono()
        for at in np.arange(sound.first_sound(mixed, begin), end - WINDOW / mixed.rate, HOP):
            if not any(a < at + WINDOW / mixed.rate and at < b for a, b in effects):
                first = mixed.index(at)
                yield first, samples[first : first + WINDOW]

    def music_start(self, mixed, begin, end, effects):
        """The time of the first sound mixed after begin, where the music
        starts (it does not start with silence): from there to end, every
        window away from the effects must be the music at its place from that
        start (a mix that skipped, repeated or lost some of it fails)."""
        music, looped, local = looped_music(self.music)
        start = sound.first_sound(mixed, begin)
        windows = list(self.windows(mixed, begin, end, effects))
        self.assertTrue(windows, "no music was mixed in the game")
        for first, window in windows:
            position = (first - mixed.index(start)) % len(music)
            norm = np.linalg.norm(window) * local[position]
            score = float(window @ looped[position : position + WINDOW]) / norm if norm else 0.0
            self.assertGreaterEqual(
                score, MATCH, f"{first / mixed.rate - start:.2f} s into the game the mix is not the music ({score:.3f})"
            )
        return start

    def assert_the_output_plays_the_music(self, heard):
        """The browser plays what the page mixed: some window of its output is
        the music (however much of it a busy page lost)."""
        music, looped, local = looped_music(self.music)
        scores = []
        for _, window in self.windows(heard, 0, heard.duration, []):
            norm = np.linalg.norm(window)
            if norm:
                fit = sound._correlate(looped[: len(music) + WINDOW], window) / (norm * local[: len(music) + 1])
                scores.append(float(fit.max()))
            if scores and scores[-1] >= MATCH:
                return
        self.fail(f"the page's output is never the music (best {max(scores, default=0.0):.3f})")


if __name__ == "__main__":
    unittest.main()
