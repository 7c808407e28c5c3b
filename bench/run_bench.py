"""Measures the game against the bare Allegro loop of bench/reference.cpp.

Both run in turn, several times, under one Xvfb with the null sound device of
the end-to-end harness, each in a temporary copy of data/. Prints medians and
ratios; asserts nothing. Run it through `cmake --build <dir> --target bench`,
which builds everything and sets the paths.

  start-up   exec until the first frame is on screen: the loading picture,
             which both programs show first (sampled from the screen)
  CPU        user + system seconds over 10 s: on the menu, in a game with
             DOWN held, and in another game with no key held (the reference:
             its one loop); a held key adds the keyboard's auto-repeat events,
             and the game takes a step for each
  peak RSS   VmHWM at the end of the run
  rules      game steps per second of the rules alone (bench/rules.cpp)
  latency    with every frame made slower by 0, 20, 40 and 80 ms (the
             SLOW_FRAMES preload library), after LATENCY_BEHIND s in a game:
             seconds from a RIGHT key press until the falling fruit is seen
             in the next column, and from a close request until the game
             has ended; once each, for this game and, with --before, for
             another build of it (an earlier commit) to compare
  spawns     with every frame made slower by 0 and 40 ms: the mean time
             between the spawns of SPAWNS fruits in a game, each moved so
             that no cup fills; a game that keeps its time spawns them as
             often slowed as at full speed; also with --before
"""

import argparse
import contextlib
import ctypes
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
from harness import PLAYFIELD_BACK_BUTTON, GAME_OVER_BACK_BUTTON, MENU_PLAY_BUTTON  # noqa: E402
from harness import FRESH_BOTTOM, fruit_columns  # noqa: E402

PHASE_SECONDS = 10
FRAME_DELAYS_MS = [0, 20, 40, 80]
LATENCY_BEHIND = 10
# A wait longer than this is printed as such.
LATENCY_CAP = 30
SPAWN_DELAYS_MS = [0, 40]
SPAWNS = 8
# The column each spawned fruit is sent to, one key each, from column 0: the
# cups fill evenly and none is full before the last spawn measured.
SPAWN_KEYS = ["Right", "Right", "Right", "Left", "Left", "Left", "Right", "Right"]
# Left of the first column and right of the last: only the playfield picture.
PLAYFIELD_MARGINS = [(0, 50, 60, 370), (740, 50, 60, 250)]
# Rows of the window sampled while waiting for the first frame.
SAMPLE_ROWS = [60, 200, 300, 400, 540]
SAMPLE_STEP = 25  # pixels between samples along a row
FIRST_FRAME_TOLERANCE = 12  # decoders round JPEG levels differently
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class Cleanups(contextlib.ExitStack):
    """Stands in for a test case: the harness registers its cleanups here."""

    def addCleanup(self, function, *args, **kwargs):  # noqa: N802 (the harness's name)
        self.callback(function, *args, **kwargs)


class Screen:
    """Reads pixels of an X server's root window (no window manager: the
    program's window opens at the origin)."""

    ALL_PLANES = ctypes.c_ulong(~0)
    Z_PIXMAP = 2

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XGetPixel.restype = ctypes.c_ulong
        self.x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def row(self, y, width):
        image = self.x11.XGetImage(self.display, self.root, 0, y, width, 1,
                                   self.ALL_PLANES, self.Z_PIXMAP)
        try:
            return [self.x11.XGetPixel(image, x, 0) for x in range(0, width, SAMPLE_STEP)]
        finally:
            self.x11.XDestroyImage(image)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def expected_rows(picture):
    rows = []
    for y in SAMPLE_ROWS:
        rows.append([picture.pixel(x, y) for x in range(0, picture.width, SAMPLE_STEP)])
    return rows


def shows(screen, rows, width):
    for y, expected in zip(SAMPLE_ROWS, rows):
        for pixel, (r, g, b) in zip(screen.row(y, width), expected):
            actual = ((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255)
            if max(abs(a - e) for a, e in zip(actual, (r, g, b))) > FIRST_FRAME_TOLERANCE:
                return False
    return True


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def peak_resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM")


def cpu_over_phase(pid):
    start = cpu_seconds(pid)
    time.sleep(PHASE_SECONDS)
    return cpu_seconds(pid) - start


def start_and_time_first_frame(run, xserver, screen, first_frame):
    """Starts the program; seconds from exec until its first frame is on screen."""
    width = harness.WINDOW_WIDTH
    started = time.monotonic()
    run.start(xserver)
    while not shows(screen, first_frame, width):
        if not run.is_running():
            raise RuntimeError(f"{run.binary} exited with status {run.process.returncode}")
        if time.monotonic() - started > 60:
            raise RuntimeError(f"{run.binary} showed no first frame within 60 s")
        time.sleep(0.002)
    return time.monotonic() - started


def close(run):
    run.request_close()
    result = run.wait_exit()
    if result.status != 0:
        raise RuntimeError(f"{run.binary} ended with status {result.status}: {result.stderr}")


def shows_playfield(run, playfield):
    shot = run.screenshot()
    return all(crop_matches(shot, playfield, area) for area in PLAYFIELD_MARGINS)


def wait_for_playfield(run, playfield):
    deadline = time.monotonic() + 30
    while not shows_playfield(run, playfield):
        if time.monotonic() > deadline:
            raise RuntimeError("the playfield did not appear")
        time.sleep(0.1)


def back_to_menu(run, menu):
    """From a game or its game-over screen: their buttons share no spot."""
    for _ in range(20):
        for button in (PLAYFIELD_BACK_BUTTON, GAME_OVER_BACK_BUTTON):
            run.hold_button(*button)
        with contextlib.suppress(AssertionError):
            run.wait_for_screen(menu, tolerance=2, timeout=2)
            return
    raise RuntimeError("the menu did not come back")


def crop_matches(shot, picture, area):
    x, y, width, height = area
    for row in range(y, y + height):
        start = 3 * (row * shot.width + x)
        a = shot.pixels[start : start + 3 * width]
        b = picture.pixels[start : start + 3 * width]
        if a != b and max(abs(p - q) for p, q in zip(a, b)) > 2:
            return False
    return True


def measure_game(cleanups, xserver, screen, pictures):
    run = harness.GameDir(cleanups)
    figures = {"start-up": start_and_time_first_frame(run, xserver, screen, pictures["first"])}
    run.find_window()
    run.wait_for_screen(pictures["menu"], tolerance=2)
    figures["menu CPU"] = cpu_over_phase(run.process.pid)
    run.hold_button(*MENU_PLAY_BUTTON)
    wait_for_playfield(run, pictures["playfield"])
    run.key_down("Down")
    figures["game CPU"] = cpu_over_phase(run.process.pid)
    run.key_up("Down")
    figures["games over early"] = 0 if shows_playfield(run, pictures["playfield"]) else 1
    back_to_menu(run, pictures["menu"])
    run.hold_button(*MENU_PLAY_BUTTON)
    wait_for_playfield(run, pictures["playfield"])
    figures["idle game CPU"] = cpu_over_phase(run.process.pid)
    figures["games over early"] += 0 if shows_playfield(run, pictures["playfield"]) else 1
    figures["peak RSS"] = peak_resident_mib(run.process.pid)
    close(run)
    return figures


def measure_reference(cleanups, xserver, screen, pictures, binary):
    run = harness.GameDir(cleanups)
    run.binary = os.path.abspath(binary)
    startup = start_and_time_first_frame(run, xserver, screen, pictures["first"])
    run.find_window()
    cpu = cpu_over_phase(run.process.pid)
    figures = {"start-up": startup, "menu CPU": cpu, "game CPU": cpu, "idle game CPU": cpu}
    figures["peak RSS"] = peak_resident_mib(run.process.pid)
    close(run)
    return figures


def seconds_until(condition):
    """Seconds until condition() holds, or None after LATENCY_CAP."""
    start = time.monotonic()
    while not condition():
        if time.monotonic() - start > LATENCY_CAP:
            return None
        time.sleep(0.005)
    return time.monotonic() - start


def measure_latency(cleanups, xserver, pictures, binary, delay):
    """Key and close latency in a game whose every frame is delay ms slower."""
    run, window = start_slowed_game(cleanups, xserver, pictures, binary, delay)
    time.sleep(LATENCY_BEHIND)
    seen = lambda bottom=FRESH_BOTTOM: fruit_columns(window.grab(), pictures["playfield"], bottom)
    # The fruits fall in column 0 until a key moves them; press while one is high up.
    if seconds_until(lambda: seen() == [0]) is None:
        raise RuntimeError("no falling fruit in column 0")
    run.press_key("Right", hold=0)
    key = seconds_until(lambda: seen(None) == [1])
    run.request_close()
    closed = seconds_until(lambda: not run.is_running())
    return key, closed


def start_slowed_game(cleanups, xserver, pictures, binary, delay):
    run = harness.GameDir(cleanups)
    run.binary = os.path.abspath(binary)
    run.slow_frames(delay)
    run.start(xserver)
    run.find_window()
    run.wait_for_screen(pictures["menu"], tolerance=2, timeout=60)
    run.hold_button(*MENU_PLAY_BUTTON)
    wait_for_playfield(run, pictures["playfield"])
    window = harness.WindowPixels(xserver, run.window)
    cleanups.callback(window.close)
    return run, window


def measure_spawn_interval(cleanups, xserver, pictures, binary, delay):
    """Mean seconds between spawns, seen as a fruit high up where none was,
    after the first fruit (faded in with the game's first step)."""
    run, window = start_slowed_game(cleanups, xserver, pictures, binary, delay)
    high_up = lambda: bool(fruit_columns(window.grab(), pictures["playfield"], FRESH_BOTTOM))
    spawns = []
    for key in SPAWN_KEYS[:SPAWNS]:
        if seconds_until(lambda: not high_up()) is None or seconds_until(high_up) is None:
            raise RuntimeError(f"no spawn within {LATENCY_CAP} s")
        spawns.append(time.monotonic())
        run.press_key(key, hold=0)
    close(run)
    return (spawns[-1] - spawns[0]) / (len(spawns) - 1)


def at_each_delay(measure, delays, xserver, pictures, binary):
    """measure(cleanups, xserver, pictures, binary, delay) for each frame
    delay, each run's directories and processes released before the next."""
    figures = []
    for delay in delays:
        with Cleanups() as run_cleanups:
            figures.append(measure(run_cleanups, xserver, pictures, binary, delay))
        print(f"{binary}, {delay} ms slower: {figures[-1]}", flush=True)
    return figures


def spawn_intervals(xserver, pictures, binary):
    return at_each_delay(measure_spawn_interval, SPAWN_DELAYS_MS, xserver, pictures, binary)


def print_spawn_intervals(label, intervals):
    print()
    print(f"Mean time between the first {SPAWNS} spawns seen, {label} (s):")
    print()
    print("| Extra frame time (ms) | Between spawns | Against full speed |")
    print("|---|---|---|")
    for delay, interval in zip(SPAWN_DELAYS_MS, intervals):
        print(f"| {delay} | {interval:.3f} | {interval / intervals[0]:.3f} |")


def print_latencies(label, latencies):
    shown = lambda seconds: f"{seconds:.2f}" if seconds is not None else f"> {LATENCY_CAP}"
    print()
    print(f"Latency of {label}, after {LATENCY_BEHIND} s in a game (s):")
    print()
    print("| Extra frame time (ms) | Key press to the fruit moved | Close request to the end |")
    print("|---|---|---|")
    for delay, (key, closed) in zip(FRAME_DELAYS_MS, latencies):
        print(f"| {delay} | {shown(key)} | {shown(closed)} |")


def latency_table(xserver, pictures, binary):
    return at_each_delay(measure_latency, FRAME_DELAYS_MS, xserver, pictures, binary)


def rules_steps_per_second(binary):
    output = subprocess.run([binary], check=True, capture_output=True, text=True).stdout
    print("rules:", output.strip())
    return float(output.split()[-2])


def print_table(game, reference, runs, steps):
    med = lambda figures, key: statistics.median(f[key] for f in figures)
    print()
    print(f"Medians of {runs} runs of each, alternated, under one Xvfb:")
    print()
    print("| Measure | Game | Reference | Game / reference | Goal |")
    print("|---|---|---|---|---|")
    rows = [
        ("start-up (s)", "start-up", "ratio <= 2"),
        (f"CPU on the menu (s per {PHASE_SECONDS} s)", "menu CPU", "ratio <= 1.2"),
        (f"CPU in a game, DOWN held (s per {PHASE_SECONDS} s)", "game CPU", "ratio <= 1.5"),
        (f"CPU in a game, no key held (s per {PHASE_SECONDS} s)", "idle game CPU", ""),
    ]
    for label, key, goal in rows:
        g, r = med(game, key), med(reference, key)
        ratio = g / r if r else float("inf")
        print(f"| {label} | {g:.3f} | {r:.3f} | {ratio:.2f} | {goal} |")
    g, r = med(game, "peak RSS"), med(reference, "peak RSS")
    print(f"| peak resident memory (MiB) | {g:.1f} | {r:.1f} | +{g - r:.1f} MiB | <= +40 MiB |")
    print(f"| rules alone (game steps/s) | {steps:,.0f} | | | |")
    early = sum(f["games over early"] for f in game)
    if early:
        print(f"\n{early} of the measured games ended within their {PHASE_SECONDS} s.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--reference", required=True, help="the reference program")
    parser.add_argument("--rules", required=True, help="the rules benchmark")
    parser.add_argument("--runs", type=int, default=5, help="runs of each program")
    parser.add_argument("--before", help="another build of the game, for its latencies beside these")
    arguments = parser.parse_args()

    steps = rules_steps_per_second(arguments.rules)
    game, reference = [], []
    with Cleanups() as cleanups:
        xserver = harness.start_xserver(cleanups)
        screen = Screen(xserver.display)
        cleanups.callback(screen.close)
        data = harness.required_env("ZIMBRELLO_DATA")
        load = lambda name: harness.load_picture(os.path.join(data, "bitmaps", name))
        pictures = {
            "first": expected_rows(load("loading.jpg")),
            "menu": load("menu.jpg"),
            "playfield": load("bg.jpg"),
        }
        for run in range(arguments.runs):
            # Each run's directories and processes are released before the next.
            with Cleanups() as run_cleanups:
                game.append(measure_game(run_cleanups, xserver, screen, pictures))
            with Cleanups() as run_cleanups:
                reference.append(
                    measure_reference(run_cleanups, xserver, screen, pictures, arguments.reference)
                )
            print(f"run {run + 1}: game {fmt(game[-1])}; reference {fmt(reference[-1])}", flush=True)
        binary = harness.required_env("ZIMBRELLO_BIN")
        latencies = latency_table(xserver, pictures, binary)
        intervals = spawn_intervals(xserver, pictures, binary)
        if arguments.before:
            before = latency_table(xserver, pictures, arguments.before)
            intervals_before = spawn_intervals(xserver, pictures, arguments.before)
    print_table(game, reference, arguments.runs, steps)
    print_latencies("this game", latencies)
    print_spawn_intervals("this game", intervals)
    if arguments.before:
        print_latencies(arguments.before, before)
        print_spawn_intervals(arguments.before, intervals_before)


def fmt(figures):
    return ", ".join(f"{key} {value:.3f}" if isinstance(value, float) else f"{key} {value}"
                     for key, value in figures.items())


if __name__ == "__main__":
    main()
