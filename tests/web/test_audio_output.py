"""The browser build's sound, as it reaches the page's audio output.

Before the page loads, a tap on the Web Audio API (page.AUDIO_TAP) records
whatever is connected to an audio context's destination; the test plays
with the mouse as a player would, reads the recording back and listens to
it with the desktop tests' analysis (tests/e2e/sound.py): the jump found by
a matched filter with its own samples, the music lined up with game.ogg.

The page feeds its audio output from its one thread, which also runs the
game and draws it. When that thread is late, the browser plays a stretch of
silence or the previous buffer again, and the music goes on from where it
was: the music is therefore followed window by window, each matched with the
music wherever it fits, and every place where it went on later is printed.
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
# Allegro's output through SDL is a script processor of 4096 frames, which
# the browser double-buffers: when the page is late with a buffer, the one
# before it is played again, 8192 frames after it first was (to one render
# quantum of the browser's audio, 128 frames).
REPLAYED_AFTER = 2 * 4096
RENDER_QUANTUM = 128
# Recording the tap's sound, which runs on the browser's audio clock.
RECORD_TIMEOUT = 60
# The music is followed in windows this long, this far apart; a window is
# the music where its normalised correlation with game.ogg, at the best
# position, reaches MATCH (the music's own samples, mixed at one gain, score
# 1.0; another sound, or the music resampled or distorted, far less).
WINDOW = 2048
HOP = 0.1
MATCH = 0.99
# Share of the windows that must be the music: those that straddle a
# moment where the output went dry or played a stale buffer are not, and a
# busy machine makes many such moments; any other sound matches none.
MUSIC_SHARE = 0.75
# The music goes on later after a starved output, never earlier than it
# began, and by no more than the page could have lost.
MOST_LOST = 2.0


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
        spawned_after, seen = self.spawn_seen()
        game_left = self.listen_until(seen + AFTER_SPAWN)
        self.browser.click(*BUTTONS["playfieldBack"])
        self.browser.wait_for_screen(MENU, what="the menu after the back arrow")
        menu = self.mark()
        menu_end = self.listen_until(menu + self.jump.duration + EFFECT_TAIL + LISTEN)
        heard = page.tapped_sound(self.browser)
        self.browser.assert_console_clean()

        self.assertEqual(heard.rate, self.music.rate, "the page's output runs at another rate than the music")
        jumps = self.jumps(heard)
        effects = [(onset, onset + self.jump.duration) for onset in jumps]
        lags = self.music_lags(heard, before_game, game_left, effects)
        start = min(lags)  # where the music's first sample was played
        self.assertLessEqual(max(lags) - start, MOST_LOST, f"the music went on {max(lags) - start:.2f} s late")
        moves = np.count_nonzero(np.abs(np.diff(lags)) > 1 / heard.rate)
        if moves:
            print(f"the busy page made the music go on later {moves} times, {max(lags) - start:.3f} s in all")

        # A jump for the spawn seen, and one for each spawn before it: the first
        # heard as the music began, within JUMP_LEAD (a lost one fails).
        seen = [onset for onset in jumps if spawned_after <= onset < game_left]
        self.assertEqual(
            len(seen), 1, f"jumps heard at {jumps}; a fruit spawned between {spawned_after:.2f} and {game_left:.2f} s"
        )
        in_game = [onset for onset in jumps if onset < game_left]
        for earlier, later in zip(in_game, in_game[1:]):
            self.assertGreaterEqual(later - earlier, SPAWN_INTERVAL - sound.FRAME, f"jumps heard at {jumps}")
        print(f"the first jump heard came {in_game[0] - start:.3f} s after the music began")
        self.assertGreaterEqual(in_game[0], start - sound.FRAME, "the first jump came before the music")
        self.assertLessEqual(in_game[0] - start, JUMP_LEAD, "the first fruit's jump was not heard with the music")
        # A jump begun in the game may ring on into the menu; any other sound there is wrong.
        quiet_from = max([menu] + [onset + self.jump.duration + EFFECT_TAIL for onset in jumps if onset < menu])
        sound.assert_silent(heard, quiet_from, menu_end, "the menu after the back arrow")

    def spawn_seen(self):
        """Screenshots until one shows a fruit high up right after one that
        showed none: a fruit spawned between the two. Returns the mark before
        the shot without it, from which its jump may be heard, and the mark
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

    def jumps(self, heard):
        """The jumps' onsets, a stale buffer's replay of one counted once."""
        onsets = sound.find_onsets(heard, sound.effect_template(self.jump))
        replays = [
            later for later in onsets
            if any(abs(heard.index(later - earlier) - REPLAYED_AFTER) <= RENDER_QUANTUM for earlier in onsets)
        ]
        if replays:
            print(f"the busy page played a stale buffer again, with a jump, at {replays}")
        return [onset for onset in onsets if onset not in replays]

    def music_lags(self, heard, begin, end, effects):
        """Where the music stands in every window of the capture from the
        first sound after begin to end, away from the effects: the time at
        which its first sample would have been played, sorted. The music
        starts after begin, and then only goes on later, by up to MOST_LOST
        (its phrases repeat further apart). Fails unless MUSIC_SHARE of the
        windows are the music; a window of digital silence is not (the
        music's own silences are shorter)."""
        music = self.music.mono()
        # Twice over, so that every stretch of the looped music is in one piece.
        looped = np.concatenate([music, music, music[:WINDOW]])
        energy = np.concatenate([[0.0], np.cumsum(np.square(looped))])
        local = np.sqrt(np.maximum(energy[WINDOW:] - energy[:-WINDOW], 1e-18))
        captured = heard.mono()
        lags, scores = [], []
        for at in np.arange(sound.first_sound(heard, begin), end - WINDOW / heard.rate, HOP):
            first = heard.index(at)
            window = captured[first : first + WINDOW]
            if any(a < at + WINDOW / heard.rate and at < b for a, b in effects):
                continue
            if not np.any(window):
                scores.append(0.0)
                continue
            norm = np.linalg.norm(window)

            def fit_at(lag):
                position = (first - lag) % len(music)
                return float(window @ looped[position : position + WINDOW]) / (norm * local[position])

            # Most windows fit where the last one did. Else the lags allowed,
            # in frames, are from the music's start on.
            if lags and fit_at(lags[-1]) >= MATCH:
                scores.append(fit_at(lags[-1]))
                lags.append(lags[-1])
                continue
            earliest = min(lags) if lags else heard.index(begin)
            latest = earliest + heard.index(MOST_LOST) if lags else first
            earliest = max(earliest, latest - len(music) + 1)
            start = (first - latest) % len(music)
            stretch = looped[start : start + latest - earliest + WINDOW]
            fit = sound._correlate(stretch, window) / (norm * local[start : start + latest - earliest + 1])
            best = int(np.argmax(fit))
            scores.append(fit[best])
            if fit[best] >= MATCH:
                lags.append(latest - best)
        self.assertTrue(scores, "no music was heard in the game")
        matched = len(lags) / len(scores)
        if matched < 1:
            print(f"{matched:.0%} of the game's windows of sound are the music alone")
        self.assertGreaterEqual(
            matched, MUSIC_SHARE, f"only {matched:.0%} of the game's sound is the music (scores {sorted(scores)[:5]})"
        )
        return np.sort(lags) / heard.rate


if __name__ == "__main__":
    unittest.main()
