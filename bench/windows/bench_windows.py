"""Figures of the Windows build (build-windows/, from windows/build.sh) under
Wine on this machine; asserts nothing. Run with the environment that
tests/windows.sh gives its tests (after it, or with windows/wine_env.sh
sourced and the same variables set):

  sizes        the program and the zip, in bytes
  first menu   seconds from starting the program under Wine until a
               screenshot of its window is the menu picture within the tests'
               tolerance, as the end-to-end tests look for it; the median of
               RUNS starts, with Wine's services already running
  libraries    with --libraries, the seconds that tools/libraries/build.sh
               takes to build the Windows libraries from a cold cache (a
               fresh one of its own, removed after; the sources are fetched
               again)
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import harness  # noqa: E402

RUNS = 5


def sizes():
    for path in ("build-windows/zimbrello.exe", "build-windows/zimbrello-windows.zip"):
        print(f"{path}: {os.path.getsize(os.path.join(ROOT, path))} bytes")


def first_menu_seconds(xserver):
    test = unittest.TestCase()
    try:
        game = harness.GameDir(test)
        menu = harness.load_picture(game.data_path("bitmaps/menu.jpg"))
        start = time.monotonic()
        game.start(xserver)
        game.find_window(timeout=60)
        game.wait_for_screen(menu, harness.TOLERANCE, timeout=60)
        seconds = time.monotonic() - start
        game.request_close()
        game.wait_exit()
        return seconds
    finally:
        test.doCleanups()


def libraries_cold_seconds():
    cache = tempfile.mkdtemp(prefix="zimbrello-bench-libraries-")
    try:
        start = time.monotonic()
        subprocess.run([os.path.join(ROOT, "tools", "libraries", "build.sh"), "windows"],
                       env=dict(os.environ, XDG_CACHE_HOME=cache), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.monotonic() - start
    finally:
        shutil.rmtree(cache, ignore_errors=True)


def main(argv):
    sizes()
    xserver = harness.XServer()
    try:
        times = [first_menu_seconds(xserver) for _ in range(RUNS)]
    finally:
        xserver.stop()
    print(f"from starting Wine to the menu: median {statistics.median(times):.2f} s "
          f"({', '.join(f'{t:.2f}' for t in times)})")
    if "--libraries" in argv:
        print(f"the Windows libraries from a cold cache: {libraries_cold_seconds():.0f} s")


if __name__ == "__main__":
    main(sys.argv[1:])
