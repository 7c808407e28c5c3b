"""The browser build's sound, as it reaches the page's audio output.

Before the page loads, a tap on the Web Audio API (page.AUDIO_TAP) records
whatever is connected to an audio context's destination; the test plays
with the mouse as a player would, reads the recording back and listens to
it with the desktop tests' analysis (tests/e2e/sound.py): the jump found by
a matched filter with its own samples, the music lined up with game.ogg.
"""

import os
import unittest

import page
from page import BUTTONS, PAGE_TIMEOUT, sound
from test_page import FRESH_BOTTOM, FRESH_TIMEOUT, MENU, PLAYFIELD, PLAYFIELD_MARGINS, fruit_columns

# Listened to after the second fruit is seen, for its jump to be recorded
# whole; well before a third one spawns.
AFTER_SPAWN = 0.5
# How long the menu is listened to once the game has been left.
LISTEN = 1.5
# The first jump comes with the game's first step, right after the music
# starts; the software renderer makes the page's steps come late, by up to
# several of the game's 60 Hz frames.
JUMP_LEAD = 0.5
# Steps from a fruit's spawn to the next one's, at the game's 60 Hz, no cup
# being judged: two jumps closer than this are not two spawns.
SPAWN_INTERVAL = 169 / 60
# An effect still sounding when its screen is left plays to its end.
EFFECT_TAIL = 0.3
# A screenshot takes the page's thread, which also feeds the audio output,
# for a good part of a frame: while listening, few of them.
CALM_POLL = 0.5
# Recording the tap's sound, which runs on the browser's audio clock.
RECORD_TIMEOUT = 60

# The page's audio is rendered in quanta of this many frames, and when the
# page's thread is too busy to feed it in time, whole quanta come out as
# silence and the sound resumes where it stopped: the analysis follows the
# music in these blocks instead of the desktop mixer's periods.
sound.UPDATE = 128


def audio(name):
    return os.path.join(page.DATA, "audio", name)


class SoundTest(unittest.TestCase):
    def setUp(self):
        self.jump = sound.read_wav(audio("jump.wav"))
        self.music = sound.decode_ogg(audio("game.ogg"))
        self.browser = page.open_page(self, before_load=page.AUDIO_TAP)

    def mark(self):
        return page.tapped_seconds(self.browser)

    def listen_until(self, seconds):
        """Waits until the tap has recorded up to this mark."""
        page.wait_until(lambda: self.mark() >= seconds, RECORD_TIMEOUT, f"{seconds:.1f} s of sound recorded")
        return self.mark()

    def test_the_music_and_the_jump_are_heard_in_a_game_and_the_menu_is_silent(self):
        self.browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")
        before_game = self.mark()
        # The first press on the page is the gesture that lets it play sound.
        self.browser.click(*BUTTONS["menuPlay"])
        self.browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield")
        # The first fruit spawns as the game starts, high up; once it has
        # fallen, the next one spawns.
        for high_up in (True, False, True):
            self.browser.wait_for_shot(
                lambda shot: bool(fruit_columns(shot, FRESH_BOTTOM)) == high_up,
                FRESH_TIMEOUT,
                "a fruit high up" if high_up else "the first fruit fallen",
                CALM_POLL,
            )
        game_left = self.listen_until(self.mark() + AFTER_SPAWN)
        self.browser.click(*BUTTONS["playfieldBack"])
        self.browser.wait_for_screen(MENU, what="the menu after the back arrow")
        menu = self.mark()
        menu_end = self.listen_until(menu + self.jump.duration + EFFECT_TAIL + LISTEN)
        heard = page.tapped_sound(self.browser)
        self.browser.assert_console_clean()

        self.assertEqual(heard.rate, self.music.rate, "the page's output runs at another rate than the music")
        jumps = sound.find_onsets(heard, sound.effect_template(self.jump))
        start = sound.first_sound(heard, before_game)
        self.assertTrue(jumps, "no jump was heard")
        self.assertGreaterEqual(jumps[0], start - sound.FRAME, "the first jump came before the music")
        self.assertLessEqual(jumps[0] - start, JUMP_LEAD, "the first jump came late after the music began")
        in_game = [onset for onset in jumps if onset < game_left]
        self.assertEqual(len(in_game), 2, f"jumps heard at {jumps}: one for each of the two fruits spawned")
        for earlier, later in zip(in_game, in_game[1:]):
            self.assertGreaterEqual(later - earlier, SPAWN_INTERVAL - sound.FRAME, f"jumps heard at {jumps}")

        effects = [(onset, self.jump.duration) for onset in jumps]
        track = sound.track_music(heard, self.music, start, game_left, effects)
        if track.gaps:
            print(f"the busy page starved the output {len(track.gaps)} times, for "
                  f"{sum(seconds for _, seconds in track.gaps):.3f} s in all")
        sound.assert_music_plays(track, "a game")
        # A jump begun in the game may ring on into the menu; any other sound there is wrong.
        quiet_from = max([menu] + [onset + self.jump.duration + EFFECT_TAIL for onset in jumps if onset < menu])
        sound.assert_silent(heard, quiet_from, menu_end, "the menu after the back arrow")


if __name__ == "__main__":
    unittest.main()
