"""Checks of the installed package, shared by the apt install test and the
package's own installed tests (debian/tests, run by autopkgtest).

The harness's paths come from the environment:
  ZIMBRELLO_BIN   the launcher that the package installs, /usr/games/zimbrello
  ZIMBRELLO_DATA  a data/ folder for the harness's working directory
  CLOSE_WINDOW    the helper that sends a window-close request
"""

import os
import re
import shutil

import harness
from package import run

DESKTOP_ENTRY = "/usr/share/applications/invalid.zimbrello.zimbrello.desktop"
INSTALLED_MENU = "/usr/share/games/zimbrello/data/bitmaps/menu.jpg"


def user_path():
    """The PATH that Debian gives a user's login (root's lacks /usr/games)."""
    with open("/etc/login.defs") as f:
        found = re.search(r"^ENV_PATH\s+PATH=(\S+)", f.read(), re.M)
    return found.group(1) if found else "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def check_manual_page(test):
    env = dict(os.environ, MANPAGER="cat", MANWIDTH="80", LC_ALL="C.UTF-8")
    where = run("man", "-w", "6", "zimbrello", env=env)
    test.assertEqual(where.strip(), "/usr/share/man/man6/zimbrello.6.gz")
    page = run("man", "6", "zimbrello", env=env)
    test.assertIn("zimbrello - fill the cups", page)


def check_menu_entry_command(test):
    """The desktop entry's command is the installed launcher, found on a user's PATH."""
    with open(DESKTOP_ENTRY) as f:
        keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    command = shutil.which(keys["Exec"].split()[0], path=user_path())
    test.assertEqual(command, os.environ["ZIMBRELLO_BIN"])


def check_start_shows_the_menu_and_closes(test):
    """Starts the launcher on a private X server, waits for the menu, asks the
    window to close and expects a quiet end with status 0."""
    xserver = harness.start_xserver(test)
    game = harness.GameDir(test)
    # Only the installed data can serve: none where the game is started.
    shutil.rmtree(game.data_path(""))
    game.start(xserver)
    game.find_window()
    game.wait_for_screen(harness.load_picture(INSTALLED_MENU), harness.TOLERANCE)
    game.request_close()
    result = game.wait_exit()
    test.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))
