"""Figures of the browser build (build-web/zimbrello-web, from web/build.sh;
the game's tables from web/rules_tests.sh's build) in headless Chromium on
this machine; asserts nothing.

  weight       each file of the page's folder, raw and compressed with gzip
               at level 9 (what a server sending it compressed would send),
               and the total
  first menu   seconds from asking the browser to open the page until a
               screenshot of the canvas is the menu picture within the
               tests' tolerance; screenshots are taken one after another, so
               the figure is late by up to one screenshot's time, printed
               beside it; the median of RUNS fresh browsers
  frame rate   over SECONDS on the menu and then in a game: the browser's
               animation frames per second (a requestAnimationFrame loop of
               the benchmark's own), and of those, the frames per second that
               show a new picture of the game: frames before which the page
               made WebGL draw calls (counted by wrappers of drawArrays and
               drawElements installed before the page loads). The game's main
               loop waits with timers, not with requestAnimationFrame, so the
               page's own requests for animation frames would count nothing.
  long tasks   in each of those runs, the page's tasks of 50 ms and more
               until the menu, as the browser reports them: how many, the
               three longest, and the time they blocked the page (each one's
               time past 50 ms)
  lighthouse   Lighthouse 12's scores (bench/web/install_lighthouse.sh
               installs it from npm), desktop preset, on the page served as
               in the tests, in its own headless Chromium: each category's
               score against its goal (performance 0.9, the others 1.0), the
               timings it scores, and the main thread's tasks it saw longer
               than 50 ms, the longest first, with the file each ran
  game speed   the game's steps per second in a game, from the fruits'
               spawns, which are SPAWN_STEPS steps apart from the second fruit
               on: heard as jumps in the page's sound (the tests' audio tap),
               over LISTEN seconds of the page's audio clock; the game's
               timer asks for 60
"""

import contextlib
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import page  # noqa: E402
from page import sound  # noqa: E402
from test_audio_output import REPLAYED_AFTER, RENDER_QUANTUM  # noqa: E402
from test_page import MENU, PLAYFIELD, PLAYFIELD_MARGINS  # noqa: E402

RUNS = 3
SECONDS = 5.0
LISTEN = 30.0
# Steps from one fruit's spawn to the next, from the second fruit to the
# fifth, no cup being judged.
SPAWN_STEPS = 176

# Counts the browser's animation frames, and those before which the page drew.
FRAME_COUNTER = """
(() => {
  const counter = { frames: 0, drawn: 0 };
  window.__frameCounter = counter;
  let drew = false;
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = context.prototype[name];
      context.prototype[name] = function (...args) {
        drew = true;
        return draw.apply(this, args);
      };
    }
  }
  const frame = () => {
    counter.frames++;
    if (drew) counter.drawn++;
    drew = false;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();
"""


class Cleanups(contextlib.ExitStack):
    """Stands in for a test case: the page helpers register their cleanups here."""

    def addCleanup(self, function, *args, **kwargs):  # noqa: N802 (unittest's name)
        self.callback(function, *args, **kwargs)


def print_weights():
    print(f"{'file':<44} {'bytes':>12} {'gzip -9':>12}")
    raw_total = packed_total = 0
    for name in sorted(page.site_files(page.SITE)):
        with open(os.path.join(page.SITE, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, compresslevel=9, mtime=0))
        raw_total += len(data)
        packed_total += packed
        print(f"{name:<44} {len(data):>12} {packed:>12}")
    print(f"{'total':<44} {raw_total:>12} {packed_total:>12}")


# The page's long tasks (the browser's own report, tasks of 50 ms and more):
# each one's start and length in ms.
LONG_TASKS = """
window.__longTasks = [];
new PerformanceObserver((list) => {
  for (const task of list.getEntries()) window.__longTasks.push([task.startTime, task.duration]);
}).observe({ type: "longtask", buffered: true });
"""


def time_to_menu():
    """Seconds to the first screenshot that is the menu, the slowest
    screenshot's time, and the page's long tasks until then, in a fresh
    browser."""
    with Cleanups() as cleanups:
        address = page.serve(cleanups, page.SITE)
        browser = page.Browser(cleanups, page.start_chromium(cleanups), address)
        browser.driver.get("about:blank")
        page.resize_window(browser.driver, *page.NATIVE_VIEWPORT)
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": LONG_TASKS})
        start = time.monotonic()
        browser.open()
        slowest = 0.0
        while True:
            before = time.monotonic()
            shot = browser.screenshot()
            slowest = max(slowest, time.monotonic() - before)
            if page.differences(shot, MENU)[0] == 0:
                seconds = time.monotonic() - start
                return seconds, slowest, browser.driver.execute_script("return window.__longTasks")
            if time.monotonic() - start > page.PAGE_TIMEOUT:
                raise RuntimeError(f"no menu within {page.PAGE_TIMEOUT} s")


def print_long_tasks(runs):
    """The longest task of each run, and the time its tasks blocked the page
    (each task's time past 50 ms, as auditors add it up)."""
    for tasks in runs:
        lengths = sorted((length for _, length in tasks), reverse=True)
        blocking = sum(length - 50 for length in lengths)
        longest = ", ".join(f"{length:.0f}" for length in lengths[:3]) or "none"
        print(f"  long tasks until the menu: {len(lengths)}, the longest {longest} ms; blocking {blocking:.0f} ms")


LIGHTHOUSE_GOALS = {"performance": 0.9, "accessibility": 1.0, "best-practices": 1.0, "seo": 1.0}
# The timings Lighthouse scores performance by.
LIGHTHOUSE_TIMINGS = [
    "first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
    "cumulative-layout-shift",
]
# The flags the tests start Chromium with, for WebGL on this machine's CPU.
LIGHTHOUSE_CHROME_FLAGS = "--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader" + (
    " --no-sandbox" if os.geteuid() == 0 else ""
)


def lighthouse_report():
    """Lighthouse's report of the page (its JSON), desktop preset."""
    install = os.path.join(HERE, "install_lighthouse.sh")
    command = subprocess.run([install], check=True, stdout=subprocess.PIPE, text=True).stdout.split("\n")[-2]
    with Cleanups() as cleanups, tempfile.TemporaryDirectory() as scratch:
        address = page.serve(cleanups, page.SITE)
        report = os.path.join(scratch, "report.json")
        subprocess.run(
            command.split() + [
                address, "--preset=desktop", "--output=json", f"--output-path={report}", "--quiet",
                f"--chrome-flags={LIGHTHOUSE_CHROME_FLAGS}",
            ],
            check=True, env={**os.environ, "CHROME_PATH": page.CHROMIUM},
        )
        with open(report) as f:
            return json.load(f)


def print_lighthouse():
    report = lighthouse_report()
    print(f"Lighthouse {report['lighthouseVersion']}, desktop preset: score (goal)")
    audits = report["audits"]
    for name, goal in LIGHTHOUSE_GOALS.items():
        score = report["categories"][name]["score"]
        if score is None:
            # Lighthouse gives no score when a timing it weighs failed.
            errors = {audits[ref["id"]].get("errorMessage") for ref in report["categories"][name]["auditRefs"]}
            print(f"  {name:<16} none ({goal:.1f}): {', '.join(sorted(e for e in errors if e))}")
        else:
            print(f"  {name:<16} {score:.2f} ({goal:.1f}){'' if score >= goal else '  below its goal'}")
    for name in LIGHTHOUSE_TIMINGS:
        print(f"  {name:<26} {audits[name].get('displayValue') or audits[name].get('errorMessage')}")
    # Where a category falls short, the audits that took points from it.
    for name, goal in LIGHTHOUSE_GOALS.items():
        category = report["categories"][name]
        if category["score"] is None or category["score"] >= goal:
            continue
        missed = [
            ref["id"] for ref in category["auditRefs"]
            if ref["weight"] > 0 and (audits[ref["id"]].get("score") is not None) and audits[ref["id"]]["score"] < 1
        ]
        print(f"  {name} loses on: {', '.join(missed)}")
    tasks = audits.get("long-tasks", {}).get("details", {}).get("items", [])
    print(f"  main-thread tasks over 50 ms: {len(tasks)}")
    for task in tasks[:5]:
        print(f"    {task['duration']:.0f} ms at {task['startTime']:.0f} ms, {os.path.basename(task['url'])}")


def frame_rates(browser):
    """The browser's animation frames per second over SECONDS, and those that
    show a new picture of the game, on the page's clock."""
    read = "const c = window.__frameCounter; return [c.frames, c.drawn, performance.now()];"
    frames, drawn, began = browser.driver.execute_script(read)
    time.sleep(SECONDS)
    frames_after, drawn_after, ended = browser.driver.execute_script(read)
    seconds = (ended - began) / 1000
    return (frames_after - frames) / seconds, (drawn_after - drawn) / seconds


def steps_per_second(browser):
    """The game's steps per second, from the spawns heard over LISTEN seconds
    of the page's sound; None if fewer than three spawns were heard."""
    begin = page.tapped_seconds(browser)
    page.wait_until(lambda: page.tapped_seconds(browser) >= begin + LISTEN, 2 * LISTEN + 60, "the game's sound")
    heard = page.tapped_sound(browser)
    jump = sound.read_wav(os.path.join(page.DATA, "audio", "jump.wav"))
    onsets = sound.find_onsets(heard, sound.effect_template(jump))
    # A stale buffer that the busy page plays again repeats a jump.
    spawns = [
        later for later in onsets
        if not any(abs(heard.index(later - earlier) - REPLAYED_AFTER) <= RENDER_QUANTUM for earlier in onsets)
    ]
    # The first fruit's interval holds the game's first step; it is left out.
    intervals = [b - a for a, b in zip(spawns[1:], spawns[2:])]
    return SPAWN_STEPS / statistics.median(intervals) if intervals else None


def print_frame_rates():
    with Cleanups() as cleanups:
        browser = page.open_page(cleanups, before_load=FRAME_COUNTER + page.AUDIO_TAP)
        browser.wait_for_screen(MENU, page.PAGE_TIMEOUT, what="the menu")
        print("frames per second: the browser's, and those with a new picture of the game")
        print("  on the menu:  %.1f, %.1f" % frame_rates(browser))
        browser.click(*page.BUTTONS["menuPlay"])
        browser.wait_for_screen(PLAYFIELD, areas=PLAYFIELD_MARGINS, what="the playfield")
        print("  in a game:    %.1f, %.1f" % frame_rates(browser))
        steps = steps_per_second(browser)
        if steps is None:
            print(f"game steps per second: fewer than three spawns heard in {LISTEN:.0f} s")
        else:
            print(f"game steps per second, from the spawns heard: {steps:.1f} (the timer asks for 60)")


def main():
    if not os.path.exists(os.path.join(page.SITE, "index.html")):
        sys.exit(f"no page in {page.SITE}: build it with web/build.sh")
    print_weights()
    timings = [time_to_menu() for _ in range(RUNS)]
    seconds = [first for first, _, _ in timings]
    print(
        f"opening the page to the menu's first picture: median {statistics.median(seconds):.2f} s "
        f"of {RUNS} ({', '.join(f'{s:.2f}' for s in seconds)}); a screenshot takes up to "
        f"{max(slowest for _, slowest, _ in timings):.2f} s"
    )
    print_long_tasks(tasks for _, _, tasks in timings)
    print_lighthouse()
    print_frame_rates()


if __name__ == "__main__":
    main()
