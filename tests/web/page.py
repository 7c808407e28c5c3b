"""The browser build's page, served on 127.0.0.1 and played in headless
Chromium through ChromeDriver, with real input events only.

Typical use, inside a unittest.TestCase:

    browser = open_page(self, SITE)        # serves the folder, opens the page
    browser.wait_for_screen(MENU)          # canvas screenshots until it matches
    browser.click(*BUTTONS["menuPlay"])    # a mouse press at game coordinates
    browser.press(Keys.ARROW_RIGHT)

The canvas is read back only as the browser shows it (screenshots of the
element), and the game is reached only through the mouse and the keyboard:
nothing here calls into its code or reads its memory.
"""

import base64
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np
from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
# After the folder of the tests run, whose modules come first.
sys.path.append(os.path.join(ROOT, "tests", "e2e"))
sys.path.append(os.path.join(ROOT, "web"))
import harness  # noqa: E402
import serve  # noqa: E402
import sound  # noqa: E402

SITE = os.path.join(ROOT, "build-web", "zimbrello-web")
# The page's files side by side, before web/key_build.py lays them out.
STAGE = os.path.join(ROOT, "build-web", "page")
KEY_BUILD = os.path.join(ROOT, "web", "key_build.py")
# The game's catalogue printer as web/rules_tests.sh builds it with the rules,
# run under Node.js.
os.environ.setdefault(
    "ZIMBRELLO_CATALOGUE", os.path.join(ROOT, "build-web-rules", "tools", "catalogue", "print_catalogue.js")
)
DATA = os.path.join(ROOT, "data")
# The data folder the page's build packs: the source tree's folders and the
# font, as links (web/build.sh).
BUILT_DATA = os.path.join(ROOT, "build-web", "data")
PACK_DATA = os.path.join(ROOT, "web", "pack_data.sh")
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

WIDTH, HEIGHT = harness.catalogue()["window"]
TOLERANCE = harness.TOLERANCE
# A viewport in which the page shows the canvas at its own size, so that a
# screenshot of it holds the game's pixels one for one.
NATIVE_VIEWPORT = (WIDTH, HEIGHT)
# Loading the WebAssembly and the data, and the first fade-in, under the
# software renderer on a busy machine.
PAGE_TIMEOUT = 90
SCREEN_TIMEOUT = 30
# The game polls the mouse once per step; a press held this long spans several.
HOLD = harness.DEFAULT_HOLD
KEY_HOLD = 0.05


# The centre of each button's hit rectangle, by the name the game's code
# gives it (menuPlay, helpBack, ...).
BUTTONS = harness.button_centres()


def picture(relative):
    """A picture of the source tree's data folder, decoded to RGB."""
    return harness.load_picture(os.path.join(DATA, relative))


def as_array(image):
    return np.frombuffer(image.pixels, np.uint8).reshape(image.height, image.width, 3).astype(np.int16)


def differences(shot, expected, areas=None):
    """Channel values differing by more than TOLERANCE, and the largest
    difference, over the whole picture or the areas (x, y, width, height):
    harness.Image.differences, in numpy, quick enough to poll with."""
    if (shot.width, shot.height) != (expected.width, expected.height):
        raise AssertionError(
            f"sizes differ: {shot.width}x{shot.height} and {expected.width}x{expected.height}"
        )
    difference = np.abs(as_array(shot) - as_array(expected))
    if areas is not None:
        difference = np.concatenate([difference[y : y + h, x : x + w].ravel() for x, y, w, h in areas])
    return int(np.count_nonzero(difference > TOLERANCE)), int(difference.max(initial=0))


def decode_png(data):
    """A PNG, as the browser's screenshots come, decoded to RGB by ImageMagick."""
    ppm = subprocess.run(
        [harness.CONVERT, "png:-", "-depth", "8", "-type", "TrueColor", "ppm:-"],
        input=data,
        check=True,
        capture_output=True,
        timeout=30,
    ).stdout
    return harness.parse_ppm(ppm)


class QuietHandler(serve.Handler):
    """The static files of web/serve.py, without its log lines."""

    def log_message(self, *args):
        pass


def serve(test, folder):
    """Serves folder on 127.0.0.1 at a port the system picks; returns its address."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder)
    )
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    test.addCleanup(server.server_close)
    test.addCleanup(server.shutdown)
    return f"http://127.0.0.1:{server.server_address[1]}/"


def start_chromium(test):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    options.add_argument("--headless=new")
    options.add_argument("--use-angle=swiftshader")
    options.add_argument("--enable-unsafe-swiftshader")
    options.add_argument("--force-device-scale-factor=1")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses root otherwise
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    test.addCleanup(driver.quit)
    run_before_load(driver, WAKE_COUNT)
    return driver


class Browser:
    """One Chromium with the page open in it."""

    # The element whose box the game's picture fills.
    CANVAS_ID = "canvas"

    def __init__(self, test, driver, address):
        self.test = test
        self.driver = driver
        self.address = address
        self.console = []

    def open(self):
        self.driver.get(self.address)

    def set_viewport(self, width, height):
        """Resizes the window to this viewport; returns once the page has
        fitted the canvas to it."""
        resize_window(self.driver, width, height)
        wait_until(self.canvas_fits, 5, f"the canvas fitted to a {width}x{height} window")

    def canvas_fits(self):
        """Whether the canvas's CSS box is as large as the viewport allows at
        the game's aspect ratio, to a pixel."""
        fitted = self.fitted_size()
        return all(abs(a - b) <= 1 for a, b in zip(self.canvas_box()[2:], fitted))

    def fitted_size(self):
        """The canvas's size that fits the viewport at the game's aspect ratio."""
        inner_width, inner_height = self.driver.execute_script("return [innerWidth, innerHeight]")
        scale = min(inner_width / WIDTH, inner_height / HEIGHT)
        return [WIDTH * scale, HEIGHT * scale]

    def element(self, element_id):
        return self.driver.find_element("id", element_id)

    def canvas(self):
        return self.element(self.CANVAS_ID)

    def canvas_box(self):
        """The canvas's CSS box in the viewport: left, top, width, height."""
        return self.driver.execute_script(
            f"const r = document.getElementById('{self.CANVAS_ID}').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];"
        )

    def screenshot(self):
        """The canvas as the browser shows it, RGB: the page's picture clipped
        to the canvas's box and encoded for speed, in a third of the time of
        WebDriver's element screenshot. A game keeps its speed in the page,
        and a fruit is high up for about a second."""
        left, top, width, height = self.canvas_box()
        # The clip is in the page's coordinates, the box in the viewport's.
        scroll_x, scroll_y = self.driver.execute_script("return [scrollX, scrollY]")
        clip = {"x": left + scroll_x, "y": top + scroll_y, "width": width, "height": height, "scale": 1}
        shot = self.driver.execute_cdp_cmd(
            "Page.captureScreenshot", {"format": "png", "optimizeForSpeed": True, "clip": clip}
        )
        return decode_png(base64.b64decode(shot["data"]))

    def wait_for_screen(self, expected, timeout=SCREEN_TIMEOUT, areas=None, what="the picture"):
        """Screenshots of the canvas until one matches expected (in areas, if
        given) within TOLERANCE; fails with the closest one's figures."""
        return harness.wait_for_picture(
            self.screenshot, lambda shot: differences(shot, expected, areas), timeout,
            f"the canvas showing {what}", TOLERANCE,
        )

    def wait_for_shot(self, shows, timeout, what, interval=0.05):
        """Screenshots of the canvas, interval seconds apart, until
        shows(screenshot) holds; returns that one."""

        def matching_shot():
            shot = self.screenshot()
            return shot if shows(shot) else None

        return wait_until(matching_shot, timeout, what, interval)

    def viewport_point(self, x, y):
        """Where the centre of the game's pixel (x, y) is in the viewport."""
        left, top, width, height = self.canvas_box()
        return round(left + (x + 0.5) * width / WIDTH), round(top + (y + 0.5) * height / HEIGHT)

    def click(self, x, y, hold=HOLD):
        """Presses the primary button at the game's pixel (x, y) for a few
        steps: a real pointer move, press and release."""
        self.click_at(*self.viewport_point(x, y), hold)

    def click_at(self, x, y, hold=HOLD):
        """Presses the primary button at the viewport's point (x, y), for hold
        seconds and until the game has woken at least twice since: the game
        sees the button only in a step that polls the mouse while it is held,
        and a page busy for longer than the hold would take the press and the
        release in one go, between two steps."""
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y)
        actions.pointer_action.pointer_down()
        actions.perform()
        woken = self.wakes()
        time.sleep(hold)
        if woken is not None:
            wait_until(lambda: self.woken_since(woken), SCREEN_TIMEOUT, "the game to wake with the button held", 0.02)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.pointer_up()
        actions.perform()

    def wakes(self):
        """How often the game has woken from its sleeps so far (WAKE_COUNT),
        or None once it has ended."""
        return self.driver.execute_script(WAKES)

    def woken_since(self, woken):
        """Whether the game has woken twice since it had woken so often, or
        ended, as a press on Sair ends it."""
        wakes = self.wakes()
        return wakes is None or wakes > woken + 1

    def press(self, *keys):
        """Presses and releases each key in turn."""
        chain = ActionChains(self.driver)
        for key in keys:
            chain.key_down(key).pause(KEY_HOLD).key_up(key).pause(KEY_HOLD)
        chain.perform()

    def text(self, element_id):
        return self.driver.execute_script(f"return document.getElementById('{element_id}').textContent")

    def shown(self, element_id):
        return self.element(element_id).is_displayed()

    def covers_canvas(self, element_id):
        """Whether the element, or something inside it, is what the canvas's
        centre shows on top."""
        return self.driver.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);"
            f"return document.getElementById('{element_id}').contains(top);"
        )

    def reload_by(self, element_id):
        """Clicks an element that reloads the page; returns once the old page is gone."""
        old = self.element("canvas")
        button = self.element(element_id)
        ActionChains(self.driver).move_to_element(button).click().perform()

        def gone():
            try:
                old.is_displayed()
                return False
            except StaleElementReferenceException:
                return True

        wait_until(gone, 30, "the page to reload")

    def severe_console_entries(self):
        """Console entries of level SEVERE since the page was opened."""
        self.console += self.driver.get_log("browser")
        return [entry for entry in self.console if entry["level"] == "SEVERE"]

    def assert_console_clean(self):
        severe = self.severe_console_entries()
        self.test.assertEqual(severe, [], "errors in the browser's console")


wait_until = harness.wait_until


def wait_for_fresh_fruit(seen_in, column, timeout):
    """Waits until one fruit falls, high up, in column: a key then moves it
    well before it lands. seen_in(bottom) gives the columns where a falling
    fruit is seen down to bottom (None: its whole fall)."""
    wait_until(
        lambda: seen_in(harness.FRESH_BOTTOM) == [column], timeout, f"a falling fruit high up in column {column}"
    )


def wait_until_settled_in(seen_in, column, settled_for, timeout):
    """Waits until the falling fruit has been seen in column alone for
    settled_for seconds on end: on its way to another column it may pass this
    one."""
    since = [None]

    def settled():
        if seen_in(None) != [column]:
            since[0] = None
            return False
        since[0] = since[0] or time.monotonic()
        return time.monotonic() - since[0] >= settled_for

    wait_until(settled, timeout + settled_for, f"the fruit to settle in column {column}")


# Installed in every page and frame that the tests' Chromium opens, before
# its own scripts: a count of the page's timers that have fired, the game's
# wakes from the sleeps between its steps among them.
WAKE_COUNT = """
(() => {
  window.__wakes = 0;
  const browserSetTimeout = window.setTimeout;
  window.setTimeout = (callback, ...rest) =>
    browserSetTimeout((...args) => {
      window.__wakes++;
      return typeof callback === "function" ? callback(...args) : undefined;
    }, ...rest);
})();
"""
WAKES = "return document.getElementById('end').hidden ? window.__wakes : null;"


def open_page(test, folder=SITE, viewport=NATIVE_VIEWPORT, before_load=None):
    """Serves folder, starts Chromium with the given viewport and opens the
    page; before_load is a script run in the page before any of its own."""
    if not os.path.exists(os.path.join(folder, "index.html")):
        raise RuntimeError(f"no index.html in {folder}: build the page with web/build.sh")
    address = serve(test, folder)
    browser = Browser(test, start_chromium(test), address)
    browser.driver.get("about:blank")
    resize_window(browser.driver, *viewport)
    if before_load:
        run_before_load(browser.driver, before_load)
    browser.open()
    return browser


def run_before_load(driver, script):
    """Runs the script in every page and frame that opens from now on, before
    any of its own scripts."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})


def resize_window(driver, width, height):
    """Resizes the window until a page in it gets exactly this viewport: the
    window's frame around the viewport is known only from a first resize,
    and the browser may take a moment to carry one out."""

    def viewport_is_right():
        inner = driver.execute_script("return [innerWidth, innerHeight]")
        if inner == [width, height]:
            return True
        outer = driver.get_window_size()
        driver.set_window_size(outer["width"] + width - inner[0], outer["height"] + height - inner[1])
        time.sleep(0.2)
        return False

    wait_until(viewport_is_right, 10, f"a {width}x{height} viewport")


def site_with_data(test, change):
    """Another build of the page, laid out as web/build.sh lays out its own,
    whose packed data is the game's data folder with change(folder) applied:
    the build's folder."""
    work = tempfile.mkdtemp(prefix="zimbrello-web-")
    test.addCleanup(shutil.rmtree, work, ignore_errors=True)
    stage = os.path.join(work, "stage")
    shutil.copytree(STAGE, stage)
    data = os.path.join(work, "data")
    shutil.copytree(BUILT_DATA, data)  # the linked files' contents
    change(data)
    subprocess.run([PACK_DATA, data, stage], check=True, capture_output=True, timeout=300)
    site = os.path.join(work, "site")
    subprocess.run([sys.executable, KEY_BUILD, stage, site], check=True, capture_output=True, timeout=60)
    return site


def site_files(site=SITE):
    """Every file of a built page, by its path inside its folder."""
    found = set()
    for folder, _, files in os.walk(site):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), site))
    return found


def build_key(site):
    """The name of a build's folder in its site: the one folder there."""
    (key,) = [name for name in os.listdir(site) if os.path.isdir(os.path.join(site, name))]
    return key


# Installed before the page's own scripts, two taps of the sound, each kept
# as chunks of interleaved stereo:
# - OUTPUT: whatever is connected to an audio context's destination is also
#   connected to a recorder of that context. The recorder runs on the audio
#   thread (an audio worklet), so that however busy the page's own thread is,
#   it keeps every sample the browser plays, in order. Its own output is
#   silence: it only listens.
# - RENDERED: every buffer that the page's script processors fill (the game's
#   mix, as its audio library hands it over), copied once its handler has
#   filled it. When the page's thread is late, the browser plays silence or
#   an old buffer instead, or drops a buffer filled too late: the output then
#   differs from the game's mix by what the machine did, not the game.
AUDIO_TAP = """
(() => {
  const tap = { rate: 0, frames: 0, chunks: [] };
  window.__audioTap = tap;
  const rendered = { rate: 0, frames: 0, chunks: [] };
  window.__renderTap = rendered;
  const handlerOf = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  const createScriptProcessor = BaseAudioContext.prototype.createScriptProcessor;
  BaseAudioContext.prototype.createScriptProcessor = function (...args) {
    const node = createScriptProcessor.apply(this, args);
    const context = this;
    let handler = null;
    handlerOf.set.call(node, (event) => {
      if (handler) handler.call(node, event);
      const buffer = event.outputBuffer;
      const left = buffer.getChannelData(0);
      const right = buffer.getChannelData(Math.min(1, buffer.numberOfChannels - 1));
      const chunk = new Float32Array(2 * buffer.length);
      for (let i = 0; i < buffer.length; i++) {
        chunk[2 * i] = left[i];
        chunk[2 * i + 1] = right[i];
      }
      rendered.rate = context.sampleRate;
      rendered.chunks.push(chunk);
      rendered.frames += buffer.length;
    });
    Object.defineProperty(node, "onaudioprocess", {
      get: () => handler,
      set: (value) => { handler = value; },
    });
    return node;
  };
  const recorder = `
    const CHUNK = 1024;
    registerProcessor("tap-recorder", class extends AudioWorkletProcessor {
      constructor() {
        super();
        this.chunk = new Float32Array(2 * CHUNK);
        this.filled = 0;
      }
      process(inputs) {
        const input = inputs[0];
        for (let i = 0; i < 128; i++) {
          // An input with nothing connected, or only silence, has no channels.
          this.chunk[2 * this.filled] = input.length ? input[0][i] : 0;
          this.chunk[2 * this.filled + 1] = input.length ? input[Math.min(1, input.length - 1)][i] : 0;
          if (++this.filled === CHUNK) {
            this.port.postMessage(this.chunk, [this.chunk.buffer]);
            this.chunk = new Float32Array(2 * CHUNK);
            this.filled = 0;
          }
        }
        return true;
      }
    });`;
  const moduleUrl = URL.createObjectURL(new Blob([recorder], { type: "text/javascript" }));
  const inputs = new WeakMap();
  const connect = AudioNode.prototype.connect;
  // A plain gain node takes the connections at once; the recorder follows
  // it as soon as its module has loaded, long before the page plays sound.
  function recorderInput(context) {
    let input = inputs.get(context);
    if (!input) {
      input = context.createGain();
      inputs.set(context, input);
      context.audioWorklet.addModule(moduleUrl).then(() => {
        const node = new AudioWorkletNode(context, "tap-recorder", {
          outputChannelCount: [2], channelCount: 2, channelCountMode: "explicit",
        });
        node.port.onmessage = (event) => {
          tap.rate = context.sampleRate;
          tap.chunks.push(event.data);
          tap.frames += event.data.length / 2;
        };
        connect.call(input, node);
        connect.call(node, context.destination);
      });
    }
    return input;
  }
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      connect.call(this, recorderInput(target.context));
    }
    return result;
  };
})();
"""

OUTPUT = "__audioTap"
RENDERED = "__renderTap"

# A tap's samples as little-endian 32-bit floats in base64, and its rate.
READ_TAP = """
const tap = window[arguments[0]];
const bytes = new Uint8Array(tap.frames * 8);
let at = 0;
for (const chunk of tap.chunks) {
  bytes.set(new Uint8Array(chunk.buffer), at);
  at += chunk.byteLength;
}
let text = '';
for (let i = 0; i < bytes.length; i += 0x8000) {
  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
}
return [tap.rate, btoa(text)];
"""


def tapped_seconds(browser, tap=OUTPUT):
    """Seconds of sound the tap has heard so far: a mark in its recording."""
    rate, frames = browser.driver.execute_script(f"return [window.{tap}.rate, window.{tap}.frames]")
    return frames / rate if rate else 0.0


def tapped_sound(browser, tap=OUTPUT):
    """Everything the tap has heard, as a sound.Sound."""
    rate, encoded = browser.driver.execute_script(READ_TAP, tap)
    samples = np.frombuffer(base64.b64decode(encoded), "<f4").reshape(-1, 2).astype(np.float64)
    return sound.Sound(rate, samples)
