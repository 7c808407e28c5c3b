"""The Windows program's sound under Wine, captured as a player would hear
it (harness.PulseCapture) and listened to: the menu is silent, and in a game
the music is heard from its first step, and the jump of each new fruit.

The music follower of the Debian build's checks (sound.track_music), made
for OpenAL Soft's capture, reports blocks of this one as not the music,
which they are (why, is not found): here the music is told by how closely
each second of the game follows game.ogg, at a lag found within a few
milliseconds of the music's start.
"""

import os
import sys
import time
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
import sound  # noqa: E402
from test_game import GameScreenTest  # noqa: E402

# How long the menu is listened to, and the game.
LISTEN = 1.5
PLAYED = 7.0
# The first fruit spawns in the game's first step, where its music starts:
# its jump comes with the music, within a few mixer periods. The next fruit
# spawns some 3 s later, within PLAYED.
FIRST_JUMP_AFTER_MUSIC = 0.1
JUMPS_HEARD = 2
# Each second of the game, but where a jump sounds, follows the music this
# closely (normalised correlation: the music scores 1.000 to three places,
# the music 0.3 s out of step under 0.06), at a lag within
# LAG_SEARCH of the music's start.
MUSIC_SCORE = 0.95
LAG_SEARCH = 0.005
WINDOW = 1.0


def best_score(heard, music, offset, rate):
    """The highest normalised correlation of the capture's WINDOW from
    offset with the music's from the same point, over lags within
    LAG_SEARCH (both mono, at rate)."""
    length = int(WINDOW * rate)
    search = int(LAG_SEARCH * rate)
    part = music[offset : offset + length]
    scores = [0.0]
    for lag in range(-search, search + 1):
        start = offset + lag
        if start < 0 or start + length > len(heard):
            continue
        other = heard[start : start + length]
        norm = np.linalg.norm(part) * np.linalg.norm(other)
        if norm:
            scores.append(float(np.dot(part, other) / norm))
    return max(scores)


class WindowsSoundTest(GameScreenTest):
    def test_the_music_and_the_jumps_are_heard_in_a_game(self):
        capture = self.game.capture_sound()
        self.launch()
        on_menu = capture.now()
        time.sleep(LISTEN)
        menu_heard_until = capture.now()
        self.start_game()
        time.sleep(PLAYED)
        self.game.request_close()
        self.assert_ends_cleanly()

        heard = sound.read_wav(capture.path)
        sound.assert_silent(heard, on_menu, menu_heard_until, "the menu")
        music_start = sound.first_sound(heard, menu_heard_until)
        data = harness.required_env("ZIMBRELLO_DATA")
        jump = sound.read_wav(os.path.join(data, "audio/jump.wav"))
        onsets = [t for t in sound.find_onsets(heard, sound.effect_template(jump)) if t >= music_start - 0.01]
        print(f"the music starts at {music_start:.3f} s; jumps at {', '.join(f'{t:.3f}' for t in onsets)} s")
        self.assertGreaterEqual(len(onsets), JUMPS_HEARD, "the jumps of the new fruits are not heard")
        self.assertLess(onsets[0] - music_start, FIRST_JUMP_AFTER_MUSIC, "no jump with the first fruit")

        music = sound.decode_ogg(os.path.join(data, "audio/game.ogg"))
        self.assertEqual(music.rate, heard.rate)
        # The music as it lines up with the capture: its first sample at music_start.
        lined_up = np.concatenate([np.zeros(heard.index(music_start)), music.mono()])
        sounding = sound.sounding_length(jump)
        end = min(music_start + PLAYED, heard.duration) - WINDOW
        start = music_start
        heard_mono = heard.mono()
        scores = []
        while start < end:
            if not any(onset - WINDOW < start < onset + sounding for onset in onsets):
                scores.append((start, best_score(heard_mono, lined_up, heard.index(start), heard.rate)))
            start += WINDOW / 2
        print("the music followed: " + ", ".join(f"{t:.1f} s {score:.3f}" for t, score in scores))
        self.assertGreaterEqual(len(scores), 4, "too little of the game to follow the music in")
        low = [(t, score) for t, score in scores if score < MUSIC_SCORE]
        self.assertEqual(low, [], "seconds of the game that are not the music")


if __name__ == "__main__":
    unittest.main()
