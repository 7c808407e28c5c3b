"""The calls the real game makes to Allegro, in their order: every one it makes
is written by a preloaded library (tools/call_log), and the whole run is
matched, call by call, against the sequences the game is built to make: its
start-up, the fades, each screen's steps and each way from one screen to the
next, and its shutdown.

The sequences below are written out as the game's design gives them, not
recorded from it. Where the game has a choice that no test can steer (the
fruits of a game, how many steps a screen lasts), a line or a run of steps
is a pattern; everything that brings a screen in or takes it out is exact.
Two things a busy machine may do are allowed for, both of them the game's
way of keeping its time: a wait may drop stale ticks (or stale auto-repeated
characters) before the event it takes, and a step taken while the game is
behind its timer holds its drawing back: it plays its sounds, polls the
mouse and is not flipped, unless it ends in a fade, which draws its picture
first.
"""

import re
import subprocess
import unittest

import harness
from harness import (GAME_OVER_BACK_BUTTON, MENU_HELP_BUTTON, MENU_PLAY_BUTTON, MENU_QUIT_BUTTON,
                     PLAYFIELD_BACK_BUTTON, TOLERANCE)
from harness import HELP_BACK_BUTTON

# Reads that change nothing: the timer's count and the clock, which the game
# reads to keep its time, and the checks of a loaded font and sound.
UNCOMPARED = {"al_get_timer_count", "al_get_time", "al_get_glyph_dimensions", "al_get_sample_length"}

FRUITS = ["limao", "tangerina", "cereja", "maca", "uva", "melancia", "morango"]
ANY_FRUIT = "(" + "|".join(FRUITS) + ")"
PLAY_ONCE, PLAY_LOOP = 0x100, 0x101
ALIGN_LEFT, ALIGN_CENTRE = 0, 1
HUD_FONT = "data/KOMIKAX_.ttf@28"
SCORE_FONT = "data/KOMIKAX_.ttf@58"
# A close request sent while a fade runs must land in it: the fades are
# slowed down to this much a frame meanwhile, about 2 s for a whole fade.
SLOW_FADE_MS = 80
# Holding DOWN, a game is lost within this (as in test_game.py).
GAME_BOUND = 150


# --- patterns ----------------------------------------------------------------


class Mismatch(Exception):
    def __init__(self, position, expected):
        super().__init__(expected)
        self.position = position
        self.expected = expected


def mismatch(spans, position, expected):
    """The mismatch, kept if it is the furthest into the calls yet: after
    every pattern that may stop short, that one tells what went wrong."""
    if position >= spans.get("furthest", (-1, ""))[0]:
        spans["furthest"] = (position, expected)
    return Mismatch(position, expected)


class Line:
    """One call, exactly as written (literal) or as a regular expression."""

    def __init__(self, text, pattern=False):
        self.text = text
        self.regex = re.compile(text if pattern else re.escape(text))

    def match(self, lines, position, spans):
        if position < len(lines) and self.regex.fullmatch(lines[position]):
            return position + 1
        raise mismatch(spans, position, self.text)


def R(pattern):  # noqa: N802 (reads as a literal's mark)
    return Line(pattern, pattern=True)


def items(pattern):
    return pattern if isinstance(pattern, list) else [pattern]


def match_all(pattern, lines, position, spans):
    for item in items(pattern):
        if isinstance(item, list):
            position = match_all(item, lines, position, spans)
        else:
            position = (Line(item) if isinstance(item, str) else item).match(lines, position, spans)
    return position


class Many:
    """The pattern again and again, as often as it matches (at least once if
    asked); each time in full or not at all."""

    def __init__(self, pattern, at_least=0):
        self.pattern, self.at_least = pattern, at_least

    def match(self, lines, position, spans):
        count = 0
        while True:
            try:
                position = match_all(self.pattern, lines, position, spans)
                count += 1
            except Mismatch:
                if count < self.at_least:
                    raise
                return position


class Either:
    """The first of the patterns that matches."""

    def __init__(self, *patterns):
        self.patterns = patterns

    def match(self, lines, position, spans):
        failures = []
        for pattern in self.patterns:
            try:
                return match_all(pattern, lines, position, spans)
            except Mismatch as mismatch:
                failures.append(mismatch)
        raise max(failures, key=lambda mismatch: mismatch.position)


class Next:
    """Looks at the next call without taking it."""

    def __init__(self, pattern):
        self.line = R(pattern)

    def match(self, lines, position, spans):
        self.line.match(lines, position, spans)
        return position


class Named:
    """Keeps where the pattern matched, by name, for the checks after it."""

    def __init__(self, name, pattern):
        self.name, self.pattern = name, pattern

    def match(self, lines, position, spans):
        end = match_all(self.pattern, lines, position, spans)
        spans.setdefault(self.name, []).append((position, end))
        return end


class Wait:
    """The wait for an event: one taken, of the kinds given, after any number
    dropped as stale (ticks and auto-repeated characters only)."""

    DROPPED = re.compile(r"al_wait_for_event (timer \d+|key_repeat)")

    def __init__(self, kinds=r"\S+( \d+)?"):
        self.taken = R(f"al_wait_for_event {kinds}")

    def match(self, lines, position, spans):
        end = position
        while end < len(lines) and lines[end].startswith("al_wait_for_event"):
            end += 1
        if end == position:
            raise mismatch(spans, position, "al_wait_for_event")
        for dropped in range(position, end - 1):
            if not self.DROPPED.fullmatch(lines[dropped]):
                raise mismatch(spans, dropped, "a stale tick dropped, or the one event of the wait")
        return self.taken.match(lines, end - 1, spans)


CLOSE = "display_close"
NOT_CLOSE = r"(?!display_close)\S+( \d+)?"
ANY_EVENT = r"\S+( \d+)?"


class Mouse:
    """The mouse polled: the primary button held inside pressed, or not
    pressing any of buttons (up, or held elsewhere)."""

    POLL = re.compile(r"al_get_mouse_state (-?\d+) (-?\d+) (\d+)")

    def __init__(self, pressed=None, buttons=()):
        self.pressed, self.buttons = pressed, buttons

    def match(self, lines, position, spans):
        polled = self.POLL.fullmatch(lines[position]) if position < len(lines) else None
        if polled:
            x, y, held = (int(value) for value in polled.groups())
            inside = lambda area: held & 1 and area[0] <= x <= area[2] and area[1] <= y <= area[3]
            if self.pressed and inside(self.pressed) or not self.pressed and not any(map(inside, self.buttons)):
                return position + 1
        where = f"held inside {self.pressed}" if self.pressed else f"on none of {self.buttons}"
        raise mismatch(spans, position, f"the mouse polled, {where}")


# The buttons' hit rectangles, inclusive: left, top, right, bottom.
MENU_PLAY, MENU_HELP, MENU_QUIT = (128, 500, 293, 549), (316, 500, 482, 549), (506, 500, 671, 549)
MENU_BUTTONS = (MENU_PLAY, MENU_HELP, MENU_QUIT)
HELP_BACK = (29, 484, 200, 549)
PLAYFIELD_BACK = (5, 10, 35, 37)
GAME_OVER_BACK = (538, 396, 683, 454)

# --- the game's sequences ------------------------------------------------------

BLACK = ["al_map_rgb 0 0 0", "al_clear_to_color 0 0 0 255"]
FLIP_AND_CLEAR = ["al_flip_display"] + BLACK


def draw(shown, x=0, y=0):
    return f"al_draw_bitmap {shown} {x} {y} 0"


def picture(name):
    return f"data/bitmaps/{name}"


def snapshot():
    """A copy of what the step has drawn so far, into a bitmap of the window's size."""
    return ["al_create_bitmap 800 600", "al_set_target_bitmap created", "al_get_backbuffer display",
            draw("backbuffer"), "al_set_target_backbuffer display"]


def fade_in(shown, step):
    levels = range(0, 256, min(step, 15))
    return [BLACK + [f"al_map_rgba {s} {s} {s} {s}", f"al_draw_tinted_bitmap {shown} {s} {s} {s} {s} 0 0 0",
                     Wait(), "al_flip_display"] for s in levels]


def fade_out():
    steps = [["al_map_rgba 0 0 0 0", "al_clear_to_color 0 0 0 0",
              f"al_map_rgba {255 - v} {255 - v} {255 - v} {v}",
              f"al_draw_tinted_bitmap created {255 - v} {255 - v} {255 - v} {v} 0 0 0",
              Wait(), "al_flip_display"] for v in range(0, 256, 10)]
    return [snapshot(), Named("fade_out", steps), "al_destroy_bitmap created"]


def step(drawing, mouse, fade=None, after=(), flips=True, event=NOT_CLOSE, held=None):
    """One step of a screen: its wait, its drawing, the mouse polled, its
    fade, what the screen does after it, and its flip. Taken behind the
    timer, a step plays its sounds (held: its sounds and its pictures) and
    polls the mouse; then, when it fades, its pictures are drawn for the
    fade and it goes on as drawn; otherwise it is not flipped."""
    sounds, pictures = held or ([], drawing)
    flip = FLIP_AND_CLEAR if flips else []
    drawn = [Wait(event), drawing, mouse, fade or [], list(after), flip]
    if fade:
        behind = [Wait(event), sounds, mouse, pictures, fade, list(after), flip]
    else:
        behind = [Wait(event), sounds, mouse, list(after), Next("al_wait_for_event .*|al_destroy_.*")]
    return Either(drawn, behind)


def screen(shown, buttons, then, fade_step):
    """A screen that is its picture, faded in, until then (a press or a
    close) ends it."""
    return [Named(shown + " fade-in", fade_in(picture(shown), fade_step)),
            Many(step([draw(picture(shown))], Mouse(buttons=buttons))), then]


def menu(then):
    return screen("menu.jpg", MENU_BUTTONS, then, 10)


def help_screen(then):
    return screen("ajuda.jpg", [HELP_BACK], then, 10)


def press(shown, button, fades=True):
    return step([draw(picture(shown))], Mouse(pressed=button), fade=fade_out() if fades else None)


def close_on(shown, buttons):
    return step([draw(picture(shown))], Mouse(buttons=buttons), flips=False, event=CLOSE)


START_UP = (
    ["al_install_system", "al_init_image_addon", "al_create_display 800 600",
     "al_set_window_title display Zimbrello",
     "al_load_bitmap data/bitmaps/loading.jpg", "al_load_bitmap data/bitmaps/icon.png",
     draw(picture("loading.jpg")), "al_set_display_icon display data/bitmaps/icon.png",
     "al_install_mouse", "al_init_font_addon", "al_init_ttf_addon", "al_install_audio",
     "al_init_acodec_addon", "al_reserve_samples 1",
     "al_load_ttf_font data/KOMIKAX_.ttf 28 0", "al_load_ttf_font data/KOMIKAX_.ttf 58 0",
     "al_install_keyboard"]
    + [f"al_load_bitmap {picture(name)}" for name in
       ["bg.jpg", "gameover.jpg", "menu.jpg", "ajuda.jpg", "copo.png"]
       + [f"frutas/{fruit}.png" for fruit in FRUITS] + [f"frutas/tb-{fruit}.png" for fruit in FRUITS]
       + ["vida.png"]]
    + [f"al_load_bitmap data/anims/{25 * (s + 1)}/{f}.png" for s in range(4) for f in range(22)]
    + [f"al_load_sample data/audio/{name}" for name in ["jump.wav", "ring.wav", "game.ogg"]]
    + FLIP_AND_CLEAR
    + ["al_create_timer 0.016666666666666666", "al_create_event_queue",
       "al_get_timer_event_source timer", "al_register_event_source queue timer",
       "al_start_timer timer",
       "al_get_keyboard_event_source", "al_register_event_source queue keyboard",
       "al_get_display_event_source display", "al_register_event_source queue display"]
)

SHUT_DOWN = ["al_destroy_event_queue queue", "al_destroy_timer timer", "al_destroy_display display",
             "al_destroy_sample data/audio/jump.wav", "al_destroy_sample data/audio/ring.wav",
             "al_destroy_sample data/audio/game.ogg", "al_uninstall_system"]

MUSIC_STARTS = ["al_create_sample_instance data/audio/game.ogg",
                f"al_set_sample_instance_playmode instance {PLAY_LOOP}", "al_get_default_mixer",
                "al_attach_sample_instance_to_mixer instance default_mixer", "al_play_sample_instance instance"]
MUSIC_ENDS = "al_destroy_sample_instance instance"

JUMP = f"al_play_sample data/audio/jump.wav 1 0 1 {PLAY_ONCE} null"
HUD = [item for x, text in [(55, "Placar: "), (185, r"\d{1,4}"), (310, "Vidas:")]
       for item in ["al_map_rgb 255 255 255", R(rf"al_draw_text {HUD_FONT} 255 255 255 255 {x} -2 {ALIGN_LEFT} {text}")]]
# The first step, by the playfield's layers: the background, the first fruit
# spawned with its jump at the top of the first column, four empty cups with
# their orders, the cups, the score and four lives; no result yet.
FIRST_LAYERS = {
    "background": [draw(picture("bg.jpg"))],
    "fallingFruit": [JUMP, R(rf"al_draw_bitmap data/bitmaps/frutas/{ANY_FRUIT}\.png 140 50 0")],
    "columns": [R(rf"al_draw_bitmap data/bitmaps/frutas/tb-{ANY_FRUIT}\.png {170 * c + 80} {430 + 30 * i} 0")
                for c in range(4) for i in range(4)],
    "cups": [draw(picture("copo.png"), x, 310) for x in (610, 440, 270, 100)],
    "hud": HUD,
    "lives": [draw(picture("vida.png"), 420 + 36 * i, 9) for i in range(4)],
    "resultAnimation": [],
}


def first_step(sounds=True):
    """The first step's calls, in the order of the playfield's layers as the
    game's code gives it; without its sounds, its pictures alone."""
    layers = harness.catalogue()["playfield"]["layers"]
    if sorted(layers) != sorted(FIRST_LAYERS):
        raise AssertionError(f"the playfield's layers are {layers}, not those of FIRST_LAYERS")
    return [call for layer in layers for call in FIRST_LAYERS[layer] if sounds or call != JUMP]

# Any later step's playfield, which the rules' own tests check call by call:
# the background first, then pictures, texts and sounds.
SOUND = R(rf"al_play_sample data/audio/(jump|ring)\.wav (1|0\.7) 0 1 {PLAY_ONCE} null")
DRAWING = R(r"al_(draw_bitmap data/\S+ -?\d+ -?\d+ 0|map_rgb \d+ \d+ \d+|draw_text .*)")
PLAYFIELD = [draw(picture("bg.jpg")), Many(Either(DRAWING, SOUND))]
PLAYFIELD_HELD = ([Many(SOUND)], [draw(picture("bg.jpg")), Many(DRAWING)])


def playfield_step(mouse=None, **end):
    return step(PLAYFIELD, mouse or Mouse(buttons=[PLAYFIELD_BACK]), held=PLAYFIELD_HELD, **end)


def game_start():
    """A game from its music through its first step's fade-in."""
    first_fade_in = [snapshot(), Named("first fade-in", fade_in("created", 10)), "al_destroy_bitmap created"]
    return [MUSIC_STARTS, step(first_step(), Mouse(buttons=[PLAYFIELD_BACK]), fade=first_fade_in,
                               event=ANY_EVENT, held=([JUMP], first_step(sounds=False)))]


GAME_STEPS = Many(playfield_step())
GAME_OVER_DRAWING = [draw(picture("gameover.jpg")), "al_map_rgb 16 16 16",
                     R(rf"al_draw_text {SCORE_FONT} 16 16 16 255 612 295 {ALIGN_CENTRE} \d{{1,4}}")]
# The back button: the music ends between the fade-out and the flip.
BACK = playfield_step(Mouse(pressed=PLAYFIELD_BACK), fade=fade_out(), after=[MUSIC_ENDS])


def lost_game():
    """A game's last steps: the step in which it is lost fades out and is
    flipped, the music ends, and the game-over screen fades in."""
    return [GAME_STEPS, playfield_step(fade=fade_out()), MUSIC_ENDS,
            fade_in(picture("gameover.jpg"), 15), Many(step(GAME_OVER_DRAWING, Mouse(buttons=[GAME_OVER_BACK])))]


class CallOrderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xserver = harness.start_xserver_for_class(cls)
        # Auto-repeat would make held keys steps of their own, which the
        # patterns allow, but the lost game's DOWN needs none.
        harness.disable_key_repeat(cls.xserver)

    def setUp(self):
        self.game = harness.GameDir(self)
        self.game.log_calls()
        self.game.slow_frames(0)  # preloaded, to slow the fades a close must land in
        self.game.start(self.xserver)
        self.game.find_window()
        self.game.wait_for_screen(harness.load_picture(self.game.data_path("bitmaps/menu.jpg")), TOLERANCE)

    # --- driving the game ---

    def calls(self):
        return [line for line in self.game.call_log() if line.split(" ", 1)[0] not in UNCOMPARED]

    def wait_for_call(self, pattern, after=0, timeout=30):
        """Waits for a call matching pattern among the calls after the first
        `after`; returns the count of calls up to and including it."""
        regex = re.compile(pattern)

        def found():
            calls = self.calls()
            for index in range(after, len(calls)):
                if regex.fullmatch(calls[index]):
                    return index + 1
            return None

        return harness.wait_until(found, timeout, f"a call {pattern!r}")

    def wait_for_steps(self, picture_name, count=3):
        """Waits until the screen of the picture has made a few steps of its own."""
        drawn = re.escape(draw(picture(picture_name)))
        after = len(self.calls())
        for _ in range(count):
            after = self.wait_for_call(drawn, after)
        return after

    def press_to_leave(self, button):
        """Holds a button that leaves its screen until the game has begun the
        fade-out: a fixed hold can fall between two steps of a busy game."""
        after = len(self.calls())
        self.game.hold_button(*button, until=lambda _: any(
            call == "al_create_bitmap 800 600" for call in self.calls()[after:]))

    def close_during_fade(self, start_fade):
        """Slows the frames, starts a fade and sends a close request while it runs."""
        self.game.slow_frames(SLOW_FADE_MS)
        after = len(self.calls())
        start_fade()
        self.wait_for_call(r"al_draw_tinted_bitmap .* 0 0 0", after)
        self.game.request_close()
        self.wait_for_call(f"al_wait_for_event {CLOSE}", after)
        self.game.slow_frames(0)

    def assert_ends_cleanly(self):
        result = self.game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))

    # --- matching ---

    def assert_calls(self, expected):
        """Every call of the run, matched in order; returns where the named
        parts matched."""
        calls = self.calls()
        spans = {}
        try:
            end = match_all(expected, calls, 0, spans)
        except Mismatch:
            end = None
        if end is None or end < len(calls):
            position, what = spans["furthest"] if end is None else (end, "the end of the calls")
            shown = [f"{index}: {calls[index]}" for index in range(max(0, position - 8), min(len(calls), position + 8))]
            self.fail(f"call {position}: expected {what!r}; the game made:\n  " + "\n  ".join(shown))
        return {name: [calls[start:stop] for start, stop in found] for name, found in spans.items()
                if name != "furthest"}

    def assert_close_taken_by(self, fades):
        self.assertTrue(any(f"al_wait_for_event {CLOSE}" in fade for fade in fades),
                        "the close request did not land in the fade")

    # --- the tests ---

    def test_every_call_the_game_imports_is_logged(self):
        # Else a call made would go unseen, and a sequence could pass without it.
        imported = self.symbols("--undefined-only", harness.required_env("ZIMBRELLO_BIN"))
        logged = self.symbols("--defined-only", harness.required_env("CALL_LOG_LIBRARY"))
        self.assertTrue(imported)
        self.assertEqual(imported - logged, set())
        self.game.request_close()
        self.assert_ends_cleanly()

    @staticmethod
    def symbols(which, path):
        listed = subprocess.run(["nm", "-D", which, path], capture_output=True, text=True, check=True).stdout
        return {line.split()[-1].split("@")[0] for line in listed.splitlines()
                if line.split()[-1].startswith("al_")}

    def test_start_up_then_quit(self):
        self.wait_for_steps("menu.jpg")
        self.game.hold_until_exit(*MENU_QUIT_BUTTON)
        self.assert_calls([START_UP, menu(press("menu.jpg", MENU_QUIT, fades=False)), SHUT_DOWN])

    def test_help_back_and_a_close_on_the_help_screen(self):
        self.press_to_leave(MENU_HELP_BUTTON)
        self.wait_for_steps("ajuda.jpg")
        self.press_to_leave(HELP_BACK_BUTTON)
        self.wait_for_steps("menu.jpg")
        self.press_to_leave(MENU_HELP_BUTTON)
        self.wait_for_steps("ajuda.jpg")
        self.game.request_close()
        self.assert_ends_cleanly()
        self.assert_calls([
            START_UP,
            menu(press("menu.jpg", MENU_HELP)),
            help_screen(press("ajuda.jpg", HELP_BACK)),
            menu(press("menu.jpg", MENU_HELP)),
            help_screen(close_on("ajuda.jpg", [HELP_BACK])),
            SHUT_DOWN,
        ])

    def test_back_button_during_a_game_then_a_close_on_the_menu(self):
        self.press_to_leave(MENU_PLAY_BUTTON)
        self.wait_for_steps("bg.jpg")
        self.press_to_leave(PLAYFIELD_BACK_BUTTON)
        self.wait_for_steps("menu.jpg")
        self.game.request_close()
        self.assert_ends_cleanly()
        self.assert_calls([START_UP, menu(press("menu.jpg", MENU_PLAY)), game_start(), GAME_STEPS, BACK,
                           menu(close_on("menu.jpg", MENU_BUTTONS)), SHUT_DOWN])

    def test_back_button_with_a_close_during_its_fade_out(self):
        self.press_to_leave(MENU_PLAY_BUTTON)
        self.wait_for_steps("bg.jpg")
        self.close_during_fade(lambda: self.press_to_leave(PLAYFIELD_BACK_BUTTON))
        # The close was lost to the fade: the game goes on to the menu.
        self.wait_for_steps("menu.jpg")
        self.game.hold_until_exit(*MENU_QUIT_BUTTON)
        self.assert_ends_cleanly()
        spans = self.assert_calls([START_UP, menu(press("menu.jpg", MENU_PLAY)), game_start(), GAME_STEPS, BACK,
                                   menu(press("menu.jpg", MENU_QUIT, fades=False)), SHUT_DOWN])
        self.assert_close_taken_by(spans["fade_out"][-1:])

    def test_close_during_a_game(self):
        self.press_to_leave(MENU_PLAY_BUTTON)
        self.wait_for_steps("bg.jpg")
        self.game.request_close()
        self.assert_ends_cleanly()
        # Not flipped: the music ends and the program shuts down.
        self.assert_calls([START_UP, menu(press("menu.jpg", MENU_PLAY)), game_start(), GAME_STEPS,
                           playfield_step(flips=False, event=CLOSE), MUSIC_ENDS, SHUT_DOWN])

    def lose_a_game(self):
        self.press_to_leave(MENU_PLAY_BUTTON)
        self.wait_for_steps("bg.jpg")
        self.game.key_down("Down")
        try:
            self.wait_for_call(re.escape(MUSIC_ENDS), timeout=GAME_BOUND)
        finally:
            self.game.key_up("Down")
        self.wait_for_steps("gameover.jpg")

    def test_a_lost_game_its_button_and_a_close_during_a_fade(self):
        self.lose_a_game()
        self.close_during_fade(lambda: self.press_to_leave(GAME_OVER_BACK_BUTTON))
        self.wait_for_steps("menu.jpg")
        self.game.hold_until_exit(*MENU_QUIT_BUTTON)
        self.assert_ends_cleanly()
        over = step(GAME_OVER_DRAWING, Mouse(pressed=GAME_OVER_BACK), fade=fade_out())
        spans = self.assert_calls([START_UP, menu(press("menu.jpg", MENU_PLAY)), game_start(), lost_game(), over,
                                   menu(press("menu.jpg", MENU_QUIT, fades=False)), SHUT_DOWN])
        # The button's fade-out, or the menu's fade-in after it, took the close.
        self.assert_close_taken_by(spans["fade_out"][-1:] + spans["menu.jpg fade-in"][-1:])

    def test_a_lost_game_then_a_close_on_the_game_over_screen(self):
        self.lose_a_game()
        self.game.request_close()
        self.assert_ends_cleanly()
        self.assert_calls([START_UP, menu(press("menu.jpg", MENU_PLAY)), game_start(), lost_game(),
                           step(GAME_OVER_DRAWING, Mouse(buttons=[GAME_OVER_BACK]), flips=False, event=CLOSE),
                           SHUT_DOWN])


if __name__ == "__main__":
    unittest.main()
