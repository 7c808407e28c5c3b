"""Runs the real game under a private Xvfb with a null audio device.

The paths come from the test configuration (CTest sets them):
  ZIMBRELLO_BIN   the game binary
  CLOSE_WINDOW    the helper that sends a window-close request
  ZIMBRELLO_CATALOGUE  the helper that prints the game's own tables: its
                  files, the window's size, the buttons' hit rectangles, the
                  playfield's columns (a .js one, built with Emscripten, runs
                  under Node.js)
  SLOW_FRAMES     the preload library that makes every frame slower
  CALL_LOG_LIBRARY  the preload library that writes every call the game
                  makes to Allegro
  ZIMBRELLO_DATA  the build's data/ directory (links to the source tree's
                  folders and to the font), copied for every run
  ZIMBRELLO_SANITIZED  set when the game is built with the sanitizers
  ZIMBRELLO_EMULATOR   optional: the command a game built for another
                       architecture or system runs under (qemu-aarch64 -L
                       ..., wine)
  ZIMBRELLO_WINDOWS    set when the game is the Windows program: it reads
                       data/ from its own folder, so it is copied into each
                       game's directory, and its C runtime ends the lines it
                       writes with CR LF, which the results give as LF once
                       every line is seen to end so; its X servers get a
                       window manager (WINDOW_MANAGER), and its sound is
                       captured through PulseAudio (PulseCapture)

Typical use, inside a unittest.TestCase:

    x = start_xserver(self)          # one private X server
    game = GameDir(self)             # temp working dir with a copy of data/
    game.remove("bitmaps/menu.jpg")  # optional: damage the copy first
    game.start(x)                    # run the game in that dir
    window = game.find_window()
    ...
    result = game.wait_exit()        # Result(status, stdout, stderr)

Every process and directory is released through the test's cleanups, so a
failing test leaves nothing behind; and the X server and the game die with the
test process even when it is killed outright (a CTest timeout).
"""

import ctypes
import glob
import json
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import sysconfig
import tempfile
import time
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
NULL_AUDIO_CONF = os.path.join(HERE, "null_audio.conf")
LEAK_SUPPRESSIONS = os.path.join(HERE, "leak_suppressions.txt")
# Mesa's software GL driver, which Mesa unloads when the window closes.
MESA_DRIVER = f"/usr/lib/{sysconfig.get_config_var('MULTIARCH')}/dri/swrast_dri.so"
# The real ImageMagick tools by absolute path, whatever stands before them on PATH.
CONVERT = "/usr/bin/convert"
IMPORT = "/usr/bin/import"

SCREEN = "1024x768x24"
# The window manager of the Windows program's X servers, as a Windows
# player's desktop has one: Wine's X11 driver waits, when a window is hidden
# or destroyed, until a window manager has taken it in (its WM_STATE), for
# 2 s at most, which without one every close would spend. No border; the
# font is the X server's own, built in.
WINDOW_MANAGER = ["evilwm", "--bw", "0", "--fn", "fixed"]
# The header that gives the window's title, read here rather than through the
# printer of the game's tables: the tests of the installed game and of the
# Debian package find its window where no printer is built.
GEOMETRY_HEADER = os.path.join(HERE, "..", "..", "src", "layout", "geometry.h")
# JPEG decoders may round a level differently; the last fade-in step (level
# 250 of 255) is darker than this by 4 or more wherever the picture is bright.
TOLERANCE = 2
# A channel value this high is shown darker by 4 or more at level 250, where a
# fade-in with step 10 ends: a picture holding one is told apart from that
# fade's last step, so a match is a step of the screen itself.
BRIGHT = 200
# Keys pressed at once in a game (by the desktop's and the browser's tests),
# the column a fresh fruit is in, and the column they must leave it in
# (a fruit spawns where the last one was). From 0, RIGHT RIGHT ends in 2: a
# RIGHT lost ends in 1, one taken twice in 3. From 2, by the wall, RIGHT RIGHT
# LEFT ends in 2: taken in another order (R L R, L R R) it ends in 3, and so it
# does with the LEFT lost, or a RIGHT and the LEFT; the LEFT taken twice ends
# in 1. (A RIGHT lost there is the first burst's case.)
KEY_BURSTS = [(("Right", "Right"), 0, 2), (("Right", "Right", "Left"), 2, 2)]
# The game polls the mouse once per step, 60 steps a second: a press held this
# long spans several steps even when the machine is busy.
DEFAULT_HOLD = 0.25
# Areas of the playfield where nothing but its picture is ever drawn: left of
# the first column and right of the last one.
PLAYFIELD_MARGINS = [(0, 50, 60, 370), (740, 50, 60, 250)]
# Where a falling fruit is looked for (fruit_columns): a fruit's width from
# each column's fruit x, from where fruits spawn to FALL_ABOVE_RESULTS above
# where the result animations are drawn; seen where this many channel values
# differ from the playfield.
FRUIT_SIZE = 52
FALL_ABOVE_RESULTS = 5
FRUIT_PIXELS = 300
# A fruit no lower than this has a few seconds of fall left.
FRESH_BOTTOM = 120
# How often the waits look at the game's window: each screenshot started as a
# program costs the machine.
SCREENSHOT_INTERVAL = 0.1


def required_env(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set; run the end-to-end tests through ctest")
    return value


_catalogue = None


def catalogue():
    """The game's own tables, as its helper prints them from the code: the
    files ("files": name, kind, paths, font size, whether start-up requires
    them, the start-up message and stream of a required one), the window's
    size ("window"), the timer's ticks a second ("timer": ticksPerSecond), the
    line the game says when Allegro's end hangs ("allegroEndHung"), the
    buttons' hit rectangles ("buttons": left, top, right, bottom, inclusive)
    and the playfield ("playfield": its layers' names bottom up, the x of each
    column's fruit and result animation, the fruits' spawn and landing y, the
    result animations' y)."""
    global _catalogue
    if _catalogue is None:
        printer = required_env("ZIMBRELLO_CATALOGUE")
        command = ["node", printer] if printer.endswith(".js") else [printer]
        printed = subprocess.run(command, capture_output=True, text=True, check=True, timeout=60)
        _catalogue = json.loads(printed.stdout)
    return _catalogue


def game_title():
    """The title the game gives its window (windowTitle, src/layout/geometry.h)."""
    with open(GEOMETRY_HEADER) as header:
        found = re.search(r'^constexpr const char\* windowTitle = "([^"\\]+)";$', header.read(), re.M)
    if not found:
        raise RuntimeError(f"{GEOMETRY_HEADER} gives no windowTitle")
    return found.group(1)


def allegro_end_hung(stderr):
    """Whether the game said, on its standard error stream, that Allegro's end
    hung and it ended without waiting further: a hang, which fails every run
    but the one that makes it happen. A game that wrote nothing there said no
    such thing, so the tests of the installed game, which expect it to write
    nothing, need no printer of the game's tables."""
    return bool(stderr) and catalogue()["allegroEndHung"] in stderr


def required_files():
    """Each file that start-up requires, in load order, by its path in data/,
    with the message and stream of start-up's failure without it."""
    return {
        path: tuple(entry["failure"])
        for entry in catalogue()["files"]
        if entry["failure"]
        for path in entry["paths"]
    }


def fruit_columns(shot, playfield, bottom=None):
    """The columns in which a falling fruit is seen on a screenshot of the
    playfield, from where fruits spawn down to bottom (by default just above
    the result animations)."""
    where = catalogue()["playfield"]
    top = where["spawnY"]
    bottom = bottom or where["resultAnimY"] - FALL_ABOVE_RESULTS
    columns = []
    for column, x in enumerate(where["fruitX"]):
        area = (x, top, FRUIT_SIZE, bottom - top)
        if shot.crop(*area).differences(playfield.crop(*area), TOLERANCE)[0] > FRUIT_PIXELS:
            columns.append(column)
    return columns


def button_centres():
    """A point inside each button, by the name the game's code gives its hit
    rectangle (menuPlay, helpBack...): its centre."""
    return {
        name: ((left + right) // 2, (top + bottom) // 2)
        for name, (left, top, right, bottom) in catalogue()["buttons"].items()
    }


def code_name(constant):
    """The name the game's code gives what a constant of this module names:
    TICKS_PER_SECOND is ticksPerSecond."""
    first, *others = constant.lower().split("_")
    return first + "".join(word.capitalize() for word in others)


def button_name(constant):
    """The name the game's code gives the button of a constant of this module:
    MENU_PLAY_BUTTON is menuPlay."""
    return code_name(constant.removesuffix("_BUTTON"))


def __getattr__(name):
    """WINDOW_WIDTH, WINDOW_HEIGHT, TICKS_PER_SECOND and a point inside each
    button, named after the game's name for it (MENU_PLAY_BUTTON for menuPlay, GAME_OVER_BACK_BUTTON
    for gameOverBack...), read from the game's code when first asked for, so
    that the tests that never press a button (those of the installed game)
    need no helper."""
    if name.endswith("_BUTTON") and button_name(name) in catalogue()["buttons"]:
        return button_centres()[button_name(name)]
    if name in ("WINDOW_WIDTH", "WINDOW_HEIGHT"):
        return catalogue()["window"][name == "WINDOW_HEIGHT"]
    if name == "TICKS_PER_SECOND":
        return catalogue()["timer"][code_name(name)]
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


def wait_until(condition, timeout, what, interval=0.05):
    """Calls condition, interval seconds apart, until it gives something true,
    and returns that; fails, naming what, when it has not within timeout."""
    deadline = time.monotonic() + timeout
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {timeout} s")
        time.sleep(interval)


def wait_for_picture(grab, differences, timeout, what, tolerance, interval=0.05):
    """Grabs pictures, interval seconds apart, until one has no channel value
    that differences(picture) counts, and returns it; fails with the closest
    one's figures. differences gives the count of channel values differing by
    more than tolerance and the largest difference."""
    deadline = time.monotonic() + timeout
    best = None
    while True:
        shot = grab()
        count, largest = differences(shot)
        if count == 0:
            return shot
        if best is None or count < best[0]:
            best = (count, largest)
        if time.monotonic() > deadline:
            raise AssertionError(
                f"{what} never matched within {timeout} s: at best {best[0]} "
                f"channel values differ by more than {tolerance} (largest {best[1]})"
            )
        time.sleep(interval)


PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """Runs in a child before exec: the kernel kills it if the test process dies,
    even by SIGKILL from a CTest timeout, so no Xvfb or game is left behind."""
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def stop_process(process):
    """Terminates a process started by the harness, then kills it if it lingers."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    for stream in (process.stdout, process.stderr):
        if stream:
            stream.close()


class XServer:
    """A private Xvfb; the server picks a free display number itself."""

    def __init__(self, timeout=30):
        # A file, not a pipe, for the server's chatter: a full pipe would stall it.
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                # -noreset: by default the server resets itself whenever its last
                # client leaves, and a client that connects during the reset is
                # dropped, so a game started just as another ended could not open
                # its display.
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,),
                preexec_fn=die_with_parent,
                stdout=self.log,
                stderr=self.log,
            )
        finally:
            os.close(write_end)
        self.window_manager = None
        try:
            self.display = ":" + self._read_display_number(read_end, timeout)
            if os.environ.get("ZIMBRELLO_WINDOWS"):
                self._start_window_manager(timeout)
        except Exception:
            self.stop()
            raise
        finally:
            os.close(read_end)

    def _start_window_manager(self, timeout):
        """Starts WINDOW_MANAGER and waits until it has said so on the root
        window (_NET_SUPPORTING_WM_CHECK), so that it takes in every window a
        game maps from then on."""
        self.window_manager = subprocess.Popen(
            WINDOW_MANAGER, env=self.env(), preexec_fn=die_with_parent,
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
        )

        def running():
            if self.window_manager.poll() is not None:
                self.log.seek(0)
                raise RuntimeError("the window manager ended:\n" + self.log.read().decode(errors="replace"))
            shown = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(),
                                   capture_output=True, text=True, timeout=10).stdout
            return "window id" in shown

        wait_until(running, timeout, "the window manager")

    def _read_display_number(self, read_end, timeout):
        deadline = time.monotonic() + timeout
        text = b""
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                raise RuntimeError(f"Xvfb told no display number within {timeout} s")
            chunk = os.read(read_end, 64)
            if not chunk:
                self.log.seek(0)
                raise RuntimeError("Xvfb failed to start:\n" + self.log.read().decode(errors="replace"))
            text += chunk
        return text.decode().strip()

    def env(self):
        return dict(os.environ, DISPLAY=self.display)

    def stop(self):
        if self.window_manager:
            stop_process(self.window_manager)
        stop_process(self.process)
        self.log.close()


def start_xserver(test):
    """Starts a private X server that is stopped when the test ends."""
    server = XServer()
    test.addCleanup(server.stop)
    return server


def start_xserver_for_class(cls):
    """Starts one X server for a whole TestCase class (call from setUpClass)."""
    server = XServer()
    cls.addClassCleanup(server.stop)
    return server


def disable_key_repeat(xserver):
    """Turns the X server's key auto-repeat off: a held key then sends one press
    and one release, so the game's steps are the timer's and the keys' own."""
    subprocess.run(["xset", "r", "off"], env=xserver.env(), check=True, timeout=30)


def enable_key_repeat(xserver, delay_ms=660, rate=25):
    """Turns the X server's key auto-repeat on, as on a desktop: a key held
    past delay_ms sends rate presses a second."""
    subprocess.run(["xset", "r", "on", "r", "rate", str(delay_ms), str(rate)],
                   env=xserver.env(), check=True, timeout=30)


class SoundCapture:
    """The game's final mix, written to a WAV file in real time.

    OpenAL Soft's wave backend stands in for a sound card: it mixes on the
    wall clock, as a card would play, and writes 16-bit stereo at the mixer's
    rate. The header's sizes are only filled in when the game closes its
    device, so readers take the data chunk to the end of the file.
    """

    RATE = 44100
    FRAME_BYTES = 4
    # Frames mixed at a time. When the machine is too busy to feed the output
    # in time, whole periods come out as digital silence (no dither).
    PERIOD = 1024

    def __init__(self, folder):
        self.path = os.path.join(folder, "capture.wav")
        self.conf = os.path.join(folder, "capture.conf")
        with open(self.conf, "w") as conf:
            conf.write(
                f"[general]\nfrequency = {self.RATE}\nsample-type = int16\nchannels = stereo\n"
                f"period_size = {self.PERIOD}\ndither = false\n"
                f"[wave]\nfile = {self.path}\n"
            )

    def env(self):
        return {"ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": self.conf}

    def now(self):
        """Seconds of sound written so far: a mark in the capture for what the
        test sees at this moment (the writer buffers a few milliseconds)."""
        try:
            with open(self.path, "rb") as capture:
                head = capture.read(128)
                size = os.fstat(capture.fileno()).st_size
        except FileNotFoundError:
            return 0.0
        data = head.find(b"data")
        if data < 0:
            return 0.0
        return max(0, size - data - 8) // self.FRAME_BYTES / self.RATE


class PulseCapture(SoundCapture):
    """The Windows program's final mix under Wine, written to a WAV file in
    real time: a private PulseAudio server with a null sink, which Wine's
    PulseAudio driver plays to and which paces it like a sound card, and
    parec recording the sink's monitor from before the game starts. (ALSA's
    file plugin over its null device is not paced: Wine's mixer runs ahead of
    the clock there.) The server and the recorder are stopped with the test."""

    def __init__(self, test, folder, home):
        self.path = os.path.join(folder, "capture.wav")
        self.home = home
        self.socket = os.path.join(home, "capture-sound-server")
        self.log = tempfile.TemporaryFile()
        test.addCleanup(self.log.close)
        server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
             f"--load=module-null-sink sink_name=capture rate={self.RATE} channels=2",
             f"--load=module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=self.server_env(), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
            preexec_fn=die_with_parent,
        )
        test.addCleanup(stop_process, server)
        wait_until(lambda: os.path.exists(self.socket) or server.poll() is not None, 30, "the sound server")
        if server.poll() is not None:
            self.log.seek(0)
            raise RuntimeError("the sound server ended:\n" + self.log.read().decode(errors="replace"))
        recorder = subprocess.Popen(
            ["parec", "-d", "capture.monitor", "--format=s16le", f"--rate={self.RATE}", "--channels=2",
             "--file-format=wav", self.path],
            env=dict(self.server_env(), **self.env()), stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=self.log, preexec_fn=die_with_parent,
        )
        # Stopped before the server, cleanups running last first.
        test.addCleanup(stop_process, recorder)
        wait_until(lambda: self.now() > 0, 30, "the recording of the sound")

    def server_env(self):
        return dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.home)

    def env(self):
        return {"PULSE_SERVER": "unix:" + self.socket, "XDG_RUNTIME_DIR": self.home}


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the pixel layout.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_char)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


class WindowPixels:
    """Reads a window's pixels straight from the X server (XGetImage), many
    times a second: a screenshot tool started per picture takes a good part
    of a second on a busy machine, longer than a result animation lasts."""

    ALL_PLANES = ctypes.c_ulong(-1)
    Z_PIXMAP = 2

    def __init__(self, xserver, window):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.display = self.x11.XOpenDisplay(xserver.display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {xserver.display}")
        self.window = int(window)
        self.width, self.height = self._size()

    def _size(self):
        """The window's own width and height."""
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        fields = (root, x, y, width, height, border, depth)
        if not self.x11.XGetGeometry(self.display, self.window, *(ctypes.byref(f) for f in fields)):
            raise RuntimeError("XGetGeometry failed")
        return width.value, height.value

    def grab(self):
        """The window as an RGB Image; the server's pixels are 32-bit BGRX."""
        width, height = self.width, self.height
        image = self.x11.XGetImage(self.display, self.window, 0, 0, width, height,
                                   self.ALL_PLANES, self.Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            layout = image.contents
            if layout.bits_per_pixel != 32 or layout.bytes_per_line != 4 * width:
                raise RuntimeError(f"unexpected pixel layout: {layout.bits_per_pixel} bits")
            raw = ctypes.string_at(layout.data, 4 * width * height)
        finally:
            self.x11.XDestroyImage(image)
        rgb = bytearray(3 * width * height)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return Image(width, height, bytes(rgb))

    def close(self):
        self.x11.XCloseDisplay(self.display)


@dataclass
class Result:
    status: int  # as the shell sees it: -1 from main is 255
    stdout: str
    stderr: str


@dataclass
class Image:
    """An RGB picture: a screenshot or a decoded file."""

    width: int
    height: int
    pixels: bytes  # RGB, row by row

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset : offset + 3])

    def differences(self, other, tolerance):
        """Number of channel values differing by more than tolerance, and the largest difference."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError(
                f"sizes differ: {self.width}x{self.height} and {other.width}x{other.height}"
            )
        count = 0
        largest = 0
        row_length = 3 * self.width
        for start in range(0, len(self.pixels), row_length):
            row = self.pixels[start : start + row_length]
            other_row = other.pixels[start : start + row_length]
            if row == other_row:
                continue  # the common case, and far quicker than the loop below
            for a, b in zip(row, other_row):
                difference = abs(a - b)
                if difference > tolerance:
                    count += 1
                largest = max(largest, difference)
        return count, largest

    def is_bright(self):
        return max(self.pixels) >= BRIGHT

    def crop(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = 3 * (row * self.width + x)
            rows.append(self.pixels[start : start + 3 * width])
        return Image(width, height, b"".join(rows))

    @staticmethod
    def filled(width, height, rgb):
        return Image(width, height, bytes(rgb) * (width * height))


def parse_ppm(data):
    """Parses a binary PPM (P6, maxval 255) as ImageMagick writes it."""
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position : position + 1].isspace():
            position += 1
        if data[position : position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1  # the single whitespace before the raster
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError(f"not an 8-bit P6 picture: {magic!r}, maxval {maxval}")
    pixels = data[position : position + 3 * width * height]
    if len(pixels) != 3 * width * height:
        raise ValueError("PPM raster is short")
    return Image(width, height, pixels)


def picture_from(command, env=None, given=None):
    """The RGB picture that an ImageMagick command writes as a PPM; given is
    what it reads on its standard input."""
    data = subprocess.run(command, env=env, input=given, check=True, capture_output=True, timeout=30).stdout
    return parse_ppm(data)


def load_picture(path):
    """Decodes a picture file (any format ImageMagick reads) to RGB pixels."""
    return picture_from([CONVERT, path, "-depth", "8", "-type", "TrueColor", "ppm:-"])


def add_preload(env, library_variable):
    """Preloads the test library that library_variable names into a game
    started with env, after those already preloaded."""
    preloads = [env.get("LD_PRELOAD"), required_env(library_variable)]
    env["LD_PRELOAD"] = " ".join(filter(None, preloads))


def answered_within(game, bound, what, done, max_allowance, poll=0.02):
    """Waits until done() holds; fails after bound and the time the game's
    main thread has meanwhile waited for a processor, which on a loaded
    machine is lost to it, not to the game; but by no more than
    max_allowance of the time measured."""
    start = time.monotonic()
    waited = game.main_thread_waiting_time()
    allowance = 0
    while not done():
        elapsed = time.monotonic() - start
        try:
            allowance = min(game.main_thread_waiting_time() - waited, max_allowance * elapsed)
        except (FileNotFoundError, ProcessLookupError):
            pass  # the game has just ended: done() tells, after the sleep
        if elapsed > bound + allowance:
            raise AssertionError(f"{what}: {elapsed:.2f} s, not within {bound} s and the "
                                 f"{allowance:.2f} s that the game waited for a processor")
        time.sleep(poll)
    print(f"{what}: answered in {time.monotonic() - start:.3f} s; the game's main thread waited "
          f"{allowance:.3f} s for a processor meanwhile")


def write_delay(path, milliseconds):
    """Writes a delay for the SLOW_FRAMES library, which reads it at every
    call: whole, never half written."""
    written = path + ".new"
    with open(written, "w") as f:
        f.write(f"{milliseconds}\n")
    os.replace(written, path)


def thread_waiting_times(pid):
    """Seconds that each thread of a process, by its id, has so far spent
    ready to run but waiting for a processor."""
    tasks = f"/proc/{pid}/task"
    waited = {}
    for task in os.listdir(tasks):
        try:
            with open(f"{tasks}/{task}/schedstat") as stat:
                waited[int(task)] = int(stat.read().split()[1]) / 1e9
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that has just ended
    return waited


class GameDir:
    """A temporary working directory holding a copy of data/, and the game run in it."""

    def __init__(self, test, native_binary=None):
        """native_binary: a game built for this machine to run instead of
        the one the environment names (the Windows tests compare the two)."""
        self.test = test
        self.binary = native_binary or required_env("ZIMBRELLO_BIN")
        self.emulator = [] if native_binary else shlex.split(os.environ.get("ZIMBRELLO_EMULATOR", ""))
        self.close_helper = required_env("CLOSE_WINDOW")
        self.path = tempfile.mkdtemp(prefix="zimbrello-e2e-")
        test.addCleanup(shutil.rmtree, self.path, ignore_errors=True)
        self.windows = not native_binary and bool(os.environ.get("ZIMBRELLO_WINDOWS"))
        if self.windows:
            self.binary = shutil.copy(self.binary, self.path)
        # Linked folders and files (the font) are copied as their targets, so
        # a test may delete or overwrite them without touching the source tree.
        shutil.copytree(required_env("ZIMBRELLO_DATA"), self.data_path(""), symlinks=False)
        self.home = os.path.join(self.path, "home")
        os.mkdir(self.home)
        self.process = None
        self.window = None
        self.xserver = None
        self.capture = None
        self.frame_delay_file = None
        self.late_wakeup_file = None
        self.call_log_file = None

    def data_path(self, relative):
        return os.path.join(self.path, "data", relative)

    def remove(self, relative):
        os.remove(self.data_path(relative))

    def corrupt(self, relative):
        """Replaces a file by a few bytes that no decoder accepts."""
        with open(self.data_path(relative), "wb") as f:
            f.write(b"\x00garbage\xff\x13\x37")

    def capture_sound(self):
        """Lets the next start write the game's mixed sound to a file instead of
        the null device; call before start()."""
        self.capture = PulseCapture(self.test, self.path, self.home) if self.windows else SoundCapture(self.path)
        return self.capture

    def slow_frames(self, milliseconds):
        """Makes every frame of the game slower by this much, as on a slow
        machine: the SLOW_FRAMES library, preloaded if this is called before
        the start, sleeps before each flip for the time written here. Called
        again while the game runs, it changes the delay from the next flip on."""
        if not self.frame_delay_file:
            if self.process:
                raise RuntimeError("slow_frames: the library is preloaded only at the start")
            self.frame_delay_file = os.path.join(self.path, "frame-delay")
        write_delay(self.frame_delay_file, milliseconds)

    def slow_steps(self, milliseconds):
        """Makes every screen step of the game slower by this much, as on a
        machine too slow even for the game's rules: the SLOW_FRAMES library,
        preloaded by slow_frames, sleeps in each step's poll of the mouse for
        the time written here, from the next step on."""
        if not self.frame_delay_file:
            raise RuntimeError("slow_steps: the library is preloaded by slow_frames, before the start")
        write_delay(self.step_delay_file(), milliseconds)

    def step_delay_file(self):
        return os.path.join(self.path, "step-delay")

    def late_wakeup(self):
        """Makes Allegro's audio stop miss its wake-up, as a busy machine now and
        then does: the LATE_WAKEUP library, preloaded at the next start, makes
        every al_wait_cond during Allegro's uninstall begin only once its
        condition has been signalled. Returns a function that tells how many
        waits it made late."""
        self.late_wakeup_file = os.path.join(self.path, "late-waits")

        def late_waits():
            try:
                return os.path.getsize(self.late_wakeup_file)
            except FileNotFoundError:
                return 0

        return late_waits

    def log_calls(self):
        """Makes the next start write every call the game makes to Allegro, in
        order (the CALL_LOG_LIBRARY library, preloaded); call_log reads them."""
        self.call_log_file = os.path.join(self.path, "calls")

    def call_log(self):
        """The calls the game has made to Allegro so far, a line each, from its
        last start (find_window may start it again)."""
        try:
            with open(self.call_log_file) as log:
                lines = log.read().split("\n")[:-1]  # the last line is whole once written
        except FileNotFoundError:
            return []
        starts = [index for index, line in enumerate(lines) if line == "al_install_system"]
        return lines[starts[-1]:] if starts else lines

    def frame_count_file(self):
        return os.path.join(self.path, "frames-flipped")

    def frames_flipped(self):
        """Frames the game has flipped since its start (with slow_frames)."""
        return self.slow_frames_counts()[0]

    def slow_frames_counts(self):
        """What the SLOW_FRAMES library has counted since the game's start:
        (frames flipped, screen steps, the timer's count as the game last read
        it). The library writes them from its first call on: without them, it
        was never loaded, and the game was not slowed."""
        try:
            with open(self.frame_count_file(), "rb") as f:
                data = f.read(24)
        except FileNotFoundError:
            raise AssertionError("the slow-frames library has counted nothing: it is not loaded") from None
        if len(data) != 24:
            raise AssertionError(f"the slow-frames count file holds {len(data)} bytes, not 24")
        return tuple(int.from_bytes(data[i : i + 8], sys.byteorder) for i in range(0, 24, 8))

    def game_env(self, xserver):
        """The game's environment: the private display and a null audio device
        (or a capture of its sound, see capture_sound).

        Debian's Allegro has no ALSA driver of its own: it tries PulseAudio, then
        OSS, then OpenAL. The sound-server socket named here does not exist and
        there is no /dev/dsp, so it settles on OpenAL, whose output is held to
        OpenAL's null device: it takes the sound and paces it like a sound card.
        (OpenAL's ALSA backend on ALSA's null plugin works too, but that plugin
        never blocks, so the mixer spins a whole core per game.) Anything that
        still opens ALSA finds the null plugin as its default device, not an
        error. A private HOME keeps the user's Allegro, OpenAL and ALSA
        settings out.
        """
        env = dict(
            os.environ,
            DISPLAY=xserver.display,
            HOME=self.home,
            PULSE_SERVER="unix:" + os.path.join(self.home, "no-sound-server"),
            ALSOFT_DRIVERS="null",
            ALSA_CONFIG_PATH=NULL_AUDIO_CONF,
            **self.sanitizer_env(),
        )
        if self.capture:
            env.update(self.capture.env())
        # First, so that it sees the game's own calls, not those of the
        # libraries preloaded after it.
        if self.call_log_file:
            add_preload(env, "CALL_LOG_LIBRARY")
            env["CALL_LOG"] = self.call_log_file
        if self.frame_delay_file:
            add_preload(env, "SLOW_FRAMES")
            env["SLOW_FRAMES_FILE"] = self.frame_delay_file
            env["SLOW_STEPS_FILE"] = self.step_delay_file()
            env["SLOW_FRAMES_COUNT"] = self.frame_count_file()
        if self.late_wakeup_file:
            add_preload(env, "LATE_WAKEUP")
            env["LATE_WAKEUP_COUNT"] = self.late_wakeup_file
        return env

    def sanitizer_env(self):
        """For a sanitized game: a report makes it exit with status 1. Memory
        and leak reports go to files in its directory, not to the stderr the
        tests compare; undefined behaviour, whose runtime in this build takes
        no log path, is reported on stderr, which the tests compare exactly."""
        if not os.environ.get("ZIMBRELLO_SANITIZED"):
            return {}
        reports = os.path.join(self.path, "sanitizer")
        return {
            "ASAN_OPTIONS": f"log_path={reports}:exitcode=1:detect_leaks=1"
            ":verify_asan_link_order=0",
            "LSAN_OPTIONS": f"suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0",
            "UBSAN_OPTIONS": "print_stacktrace=1",
            # Unloaded before the leak check, the driver's statics are gone and
            # what they held looks leaked, in code that cannot be named. Loaded
            # from the start, it stays, and is scanned like every other library.
            # (The check of the load order only guards against a preloaded malloc.)
            "LD_PRELOAD": MESA_DRIVER,
        }

    def assert_no_sanitizer_report(self):
        """Fails with the text of every report a sanitized game has written
        since the last call."""
        texts = []
        for path in sorted(glob.glob(os.path.join(self.path, "sanitizer.*"))):
            with open(path, errors="replace") as f:
                texts.append(f.read())
            os.remove(path)
        if texts:
            raise AssertionError("the sanitizers reported:\n" + "\n".join(texts))

    def start(self, xserver):
        """Starts the game. Its output streams go to files, not pipes, read
        once it has ended: the first Windows program on a display starts
        Wine's desktop process there, which keeps the streams it was given
        open long after the program has ended."""
        self.xserver = xserver
        self.output = [tempfile.TemporaryFile(), tempfile.TemporaryFile()]
        for stream in self.output:
            self.test.addCleanup(stream.close)
        self.process = subprocess.Popen(
            self.emulator + [self.binary],
            cwd=self.path,
            env=self.game_env(xserver),
            stdin=subprocess.DEVNULL,
            stdout=self.output[0],
            stderr=self.output[1],
            preexec_fn=die_with_parent,
        )
        # Cleanups run last first: the game is stopped before its reports are read.
        self.test.addCleanup(self.assert_no_sanitizer_report)
        self.test.addCleanup(stop_process, self.process)
        return self.process

    # --- X tools -----------------------------------------------------------

    def _x(self, *command, timeout=30):
        return subprocess.run(
            list(command),
            env=self.xserver.env(),
            check=True,
            capture_output=True,
            text=True,
            timeout=timeout,
        ).stdout

    def _xdotool(self, *arguments):
        return self._x("xdotool", *arguments)

    def find_window(self, timeout=30, focus=True):
        """Waits for the game's window to be mapped and gives it the keyboard focus.

        The window is looked up by title and by the game's process id, so a
        window left by an earlier run on the same X server is never taken.
        Games run side by side on one server leave the focus alone (focus=False):
        they would take it from each other."""
        title = game_title()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise self._exit_failure(self.wait_exit(), "before showing its window")
            found = subprocess.run(
                [
                    # --all: xdotool otherwise takes a window matching either.
                    "xdotool", "search", "--all", "--onlyvisible",
                    "--pid", str(self.process.pid), "--name", f"^{re.escape(title)}$",
                ],
                env=self.xserver.env(),
                capture_output=True,
                text=True,
                timeout=10,
            ).stdout.split()
            # The search ignores case, and a window is named after the
            # program (zimbrello) until the game sets its title.
            found = [window for window in found if self.window_title(window) == title]
            if found:
                self.window = found[0]
                if focus:
                    self._xdotool("windowfocus", "--sync", self.window)
                return self.window
            time.sleep(0.05)
        raise AssertionError(f"no window titled {title!r} within {timeout} s")

    def window_title(self, window):
        try:
            return self._xdotool("getwindowname", window).removesuffix("\n")
        except subprocess.CalledProcessError:
            return None  # the window is gone

    def key_down(self, key):
        self._xdotool("keydown", key)

    def key_up(self, key):
        self._xdotool("keyup", key)

    def press_key(self, key, hold=0.05):
        self.key_down(key)
        time.sleep(hold)
        self.key_up(key)

    def move_mouse(self, x, y):
        """Moves the pointer to (x, y) in window pixels."""
        self._xdotool("mousemove", "--window", self.window, str(x), str(y))

    def hold_button(self, x, y, hold=DEFAULT_HOLD, until=None):
        """Holds the primary button at (x, y) across several of the game's
        steps: for hold seconds, and then, if until is given, until
        until(screenshot) holds. The game sees the button only in a step that
        polls the mouse while it is held, and a busy machine can keep the game
        from running for longer than any fixed hold: a press that must leave a
        screen is held until the window shows that it does."""
        self.move_mouse(x, y)
        self._xdotool("mousedown", "1")
        time.sleep(hold)
        if until:
            self.wait_until(until, 30, "the press to be taken")
        try:
            self._xdotool("mouseup", "1")
        except subprocess.CalledProcessError:
            # A press that quits can close the window while xdotool looks at
            # it. Then the game ends, and the button is released after it.
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
            if self.is_running():
                raise
            self._xdotool("mouseup", "1")

    def request_close(self):
        """Asks the window to close, as its close button would."""
        self._x(self.close_helper, self.window)

    def screenshot(self):
        return picture_from([IMPORT, "-window", self.window, "-depth", "8", "ppm:-"], self.xserver.env())

    def running_screenshot(self, when):
        """A screenshot; fails if the game has ended."""
        if self.process.poll() is not None:
            raise self._unexpected_exit(when)
        return self.screenshot()

    def wait_for_screen(self, expected, tolerance, timeout=30):
        """Takes screenshots until one matches expected within tolerance.

        Returns the matching screenshot; fails with the closest one's figures.
        """
        return wait_for_picture(
            lambda: self.running_screenshot("before its window matched"),
            lambda shot: shot.differences(expected, tolerance),
            timeout, "the window", tolerance, SCREENSHOT_INTERVAL,
        )

    def wait_until(self, shows, timeout, what):
        """Takes screenshots until shows(screenshot) holds; returns that screenshot."""

        def shown():
            shot = self.running_screenshot(f"while waiting for {what}")
            return shot if shows(shot) else None

        return wait_until(shown, timeout, what, SCREENSHOT_INTERVAL)

    def repeat_until_exit(self, action, timeout=30):
        """Runs action every half second until the game ends.

        For a press or a close request that ends the program, when the test
        cannot see when a screen step will take it: a fade swallows both, and
        a screen whose picture is missing looks the same before and after.
        """
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                action()
            except subprocess.CalledProcessError:
                pass  # the window is gone: the game is ending, as the wait below tells
            try:
                self.process.wait(timeout=0.5)
                break
            except subprocess.TimeoutExpired:
                pass
        return self.wait_exit(timeout=5)

    def hold_until_exit(self, x, y, timeout=30):
        """Holds the button at (x, y) again and again until the game ends."""
        return self.repeat_until_exit(lambda: self.hold_button(x, y), timeout)

    def _unexpected_exit(self, when):
        return self._exit_failure(self.wait_exit(), when)

    @staticmethod
    def _exit_failure(result, when):
        return AssertionError(
            f"the game exited with status {result.status} {when}; "
            f"stdout {result.stdout!r}, stderr {result.stderr!r}"
        )

    def thread_waiting_times(self):
        """Seconds that each thread of the game, by its id, has so far spent
        ready to run but waiting for a processor."""
        return thread_waiting_times(self.process.pid)

    def main_thread_waiting_time(self):
        """Seconds that the game's main thread, which takes every event and
        draws every frame, has so far spent ready to run but waiting for a
        processor: how late a busy machine can make a step."""
        with open(f"/proc/{self.process.pid}/task/{self.process.pid}/schedstat") as stat:
            return int(stat.read().split()[1]) / 1e9

    def written(self):
        """What the game has written on its standard output and error."""
        texts = []
        for stream in self.output:
            stream.seek(0)
            texts.append(self.text(stream.read()))
        return texts

    def text(self, output):
        """What the game wrote on a stream, its lines ended by LF."""
        text = output.decode()
        if not self.windows:
            return text
        if text.count("\n") != text.count("\r\n"):
            raise AssertionError(f"the Windows program ended a line without CR LF: {text!r}")
        return text.replace("\r\n", "\n")

    def is_running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=30):
        """Waits for the game to end; fails if it is still running after timeout."""
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            stop_process(self.process)
            stdout, stderr = self.written()
            raise AssertionError(f"the game was still running after {timeout} s; it wrote "
                                 f"{stdout!r} and {stderr!r}") from None
        self.assert_no_sanitizer_report()
        result = Result(self.process.returncode, *self.written())
        if not self.late_wakeup_file and allegro_end_hung(result.stderr):
            raise self._exit_failure(result, "after Allegro's end hung")
        return result
