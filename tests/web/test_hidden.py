"""The page hidden (another tab shown over it) in the middle of a game: the
game stands still and is silent meanwhile, and once shown again it goes on
from where it was, and so does its music."""

import time
import unittest

import numpy as np

from selenium.webdriver.common.keys import Keys

import page
from page import BUTTONS, PAGE_TIMEOUT, harness, sound
import test_audio_output
from test_page import FRESH_TIMEOUT, MENU, PLAYFIELD, PLAYFIELD_MARGINS, fruit_columns

# Installed before the page's own scripts, after the sound's tap: a count of
# what the page draws, through a WebGL context of either version, whichever
# the game's library takes (every picture is drawn by these calls), the
# page's audio contexts, and at each change of the page's visibility, before
# the page's own scripts learn of it, the count and the time of each audio
# context's clock, which runs only while the context plays.
VISIBILITY_LOG = """
(() => {
  window.__draws = 0;
  const draws = ["drawArrays", "drawElements", "drawRangeElements", "drawArraysInstanced", "drawElementsInstanced"];
  for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of draws.filter((name) => name in context.prototype)) {
      const draw = context.prototype[name];
      context.prototype[name] = function (...args) {
        window.__draws++;
        return draw.apply(this, args);
      };
    }
  }
  const contexts = [];
  const BrowserAudioContext = window.AudioContext;
  window.AudioContext = class extends BrowserAudioContext {
    constructor(...options) {
      super(...options);
      contexts.push(this);
    }
  };
  window.__visibility = [];
  document.addEventListener("visibilitychange", () => {
    const tap = window.__audioTap;
    window.__visibility.push([
      document.visibilityState, window.__draws, contexts.map((context) => context.currentTime),
      tap.rate ? tap.frames / tap.rate : 0,
    ]);
  });
})();
"""
# Long enough for a game left running to draw and play a great deal, even
# with the timers of a hidden page slowed to one a second.
HIDDEN = 6
# The audio's clock runs on a moment after the page is hidden, until the
# browser's audio thread has suspended it.
SUSPENDING = 0.2
# The music is followed in windows this long, this far apart, as the
# sound's test does; a window is the music where its normalised correlation
# with game.ogg reaches MATCH, and so must most windows be: those that
# straddle a moment where the output went dry or played a stale buffer are
# not, and a busy machine makes many such moments.
WINDOW = test_audio_output.WINDOW
HOP = test_audio_output.HOP
MATCH = test_audio_output.MATCH
MUSIC_SHARE = 0.75
# The music goes on later after a starved output, by no more than the page
# could have lost.
MOST_LOST = 2.0
# Allegro's output through SDL is a script processor of 4096 frames, which
# the browser double-buffers: when the page is late with a buffer, the one
# before it is played again, 8192 frames after it first was (to one render
# quantum of the browser's audio, 128 frames).
REPLAYED_AFTER = 2 * 4096
RENDER_QUANTUM = 128
# A screenshot takes the page's thread, which also feeds the audio output:
# while listening, few of them.
CALM_POLL = test_audio_output.CALM_POLL
# Listened to across the moment the page is shown again.
BEFORE_SHOWN, AFTER_SHOWN = 0.5, 1.5
KEY_TIMEOUT = 5
PLAYFIELD_PLACES = harness.catalogue()["playfield"]
# Where a falling fruit is seen, down to where it lands.
LANDING_BOTTOM = PLAYFIELD_PLACES["landingY"]
# The last cup's first slot (its y: slotY in src/layout/geometry.h), and the
# channel values that differ where a fruit is drawn.
LAST_CUP_SLOT = (PLAYFIELD_PLACES["fruitX"][3], 480, harness.FRUIT_SIZE, harness.FRUIT_SIZE)
FRUIT_PIXELS = harness.FRUIT_PIXELS


class HiddenTest(unittest.TestCase):
    def setUp(self):
        self.jump = sound.read_wav(test_audio_output.audio("jump.wav"))
        self.music = sound.decode_ogg(test_audio_output.audio("game.ogg"))
        self.browser = page.open_page(self, before_load=page.AUDIO_TAP + VISIBILITY_LOG)

    def jumps(self, heard):
        """The jumps' onsets in the output, a stale buffer's replay of one
        counted once."""
        onsets = sound.find_onsets(heard, sound.effect_template(self.jump))
        replays = [
            later for later in onsets
            if any(abs(heard.index(later - earlier) - REPLAYED_AFTER) <= RENDER_QUANTUM for earlier in onsets)
        ]
        if replays:
            print(f"the busy page played a stale buffer again, with a jump, at {replays}")
        return [onset for onset in onsets if onset not in replays]

    def music_lags(self, heard, begin, end, effects):
        """Where the music stands in each window of the capture from begin to
        end, away from the effects: the frame of the capture at which the
        music's start would have been played, modulo its length; None where
        the window is not the music (its normalised correlation with the
        music, at the best position, under MATCH)."""
        music, looped, local = test_audio_output.looped_music(self.music)
        size = 1 << (len(looped) + WINDOW - 1).bit_length()
        spectrum = np.fft.rfft(looped, size)
        captured = heard.mono()
        lags = []
        for at in np.arange(begin, end - WINDOW / heard.rate, HOP):
            if any(a < at + WINDOW / heard.rate and at < b for a, b in effects):
                continue
            first = heard.index(at)
            window = captured[first : first + WINDOW]
            norm = np.linalg.norm(window)
            if norm == 0:
                lags.append(None)
                continue
            fit = np.fft.irfft(spectrum * np.conj(np.fft.rfft(window, size)), size)[: len(music) + 1]
            fit /= norm * local
            best = int(np.argmax(fit))
            lags.append((first - best) % len(music) if fit[best] >= MATCH else None)
        return lags

    def shown_fruit(self, bottom=harness.FRESH_BOTTOM):
        return fruit_columns(self.browser.screenshot(), bottom)

    def test_hidden_the_game_stands_still_and_silent_and_goes_on_when_shown(self):
        driver = self.browser.driver
        self.browser.wait_for_screen(MENU, PAGE_TIMEOUT, what="the menu")
        self.browser.click(*BUTTONS["menuPlay"])
        self.browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield")
        empty_cup = self.browser.wait_for_shot(
            lambda shot: fruit_columns(shot, harness.FRESH_BOTTOM) == [0], FRESH_TIMEOUT, "a fruit high up in column 0", CALM_POLL
        )
        # Taken over the last cup, still empty, and hidden at once, long
        # before the fruit lands: a game that went on while hidden would drop
        # the fruit into the cup.
        self.browser.press(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        game_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        time.sleep(HIDDEN)
        driver.close()
        driver.switch_to.window(game_tab)
        (hidden, hidden_draws, hidden_clocks, _), (shown, shown_draws, shown_clocks, shown_heard) = (
            driver.execute_script("return window.__visibility")
        )
        self.assertEqual((hidden, shown), ("hidden", "visible"))
        self.assertGreater(hidden_draws, 0, "no draw of the game was counted before the page was hidden")
        self.assertEqual(shown_draws, hidden_draws, "the game drew while the page was hidden")
        self.assertEqual(len(hidden_clocks), 1, "the page's audio contexts")
        self.assertLessEqual(shown_clocks[0] - hidden_clocks[0], SUSPENDING, "the sound played on while the page was hidden")

        # Shown again, the game goes on from where it was: the cup is still
        # empty, and the same fruit falls on in column 3 and then fills it.
        shot = self.browser.screenshot()
        self.assertEqual(page.differences(shot, empty_cup, [LAST_CUP_SLOT])[0], 0, "the cup filled unseen")
        time.sleep(AFTER_SHOWN)
        page.wait_until(lambda: self.shown_fruit(LANDING_BOTTOM) == [3], KEY_TIMEOUT, "the fruit in column 3")
        self.browser.wait_for_shot(
            lambda shot: page.differences(shot, empty_cup, [LAST_CUP_SLOT])[0] > FRUIT_PIXELS,
            FRESH_TIMEOUT,
            "the fruit in the last cup",
        )

        # The music is heard again at once and goes on from where it stopped,
        # to within what a busy page's output moves it: its buffers of 4096
        # frames come late, are played again or skipped, before the page is
        # hidden as after (the moves are printed, as the sound's test does).
        end = shown_heard + AFTER_SHOWN
        page.wait_until(lambda: page.tapped_seconds(self.browser) >= end, 60, "the sound after the page was shown")
        heard = page.tapped_sound(self.browser)
        effects = [(onset, onset + self.jump.duration) for onset in self.jumps(heard)]
        before = [lag for lag in self.music_lags(heard, shown_heard - BEFORE_SHOWN, shown_heard, effects) if lag]
        after = self.music_lags(heard, shown_heard, end, effects)
        music = [lag for lag in after if lag is not None]
        self.assertTrue(before, "no music was heard before the page was hidden")
        self.assertGreaterEqual(len(music), MUSIC_SHARE * len(after), f"the sound once the page was shown: {after}")
        moved = (np.median(music) - np.median(before)) / heard.rate
        self.assertLessEqual(abs(moved), MOST_LOST, f"the music moved by {moved:.3f} s")
        moves = np.count_nonzero(np.diff(before + music) != 0)
        if moves:
            print(f"the busy page made the music move {moves} times around the page's return")
        self.browser.assert_console_clean()


if __name__ == "__main__":
    unittest.main()
