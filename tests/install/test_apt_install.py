"""Installs the Debian package system-wide with apt, starts the game from its
menu entry under a private X server, opens its manual page, and removes it.

The test leaves the system as it found it: it will not touch a zimbrello that
was installed before it, and it removes its own install even when it fails.

The paths come from CTest:
  ZIMBRELLO_BUILD  the build tree, holding CPackConfig.cmake
  CPACK            the cpack program
  ZIMBRELLO_BIN    the launcher that the package installs, /usr/games/zimbrello
  ZIMBRELLO_DATA   a data/ folder for the harness's working directory
  CLOSE_WINDOW     the helper that sends a window-close request
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import harness
from package import build_package, list_entries, run

PACKAGE = "zimbrello"
DESKTOP_ENTRY = "/usr/share/applications/invalid.zimbrello.zimbrello.desktop"
INSTALLED_MENU = "/usr/share/games/zimbrello/data/bitmaps/menu.jpg"
# Where the package's own files live; nothing of them may stay after removal.
OWN_FOLDERS = ("/usr/lib/games/zimbrello", "/usr/share/games/zimbrello", "/usr/share/doc/zimbrello")


def as_root():
    return [] if os.geteuid() == 0 else ["sudo", "-n"]


def package_status():
    result = subprocess.run(
        ["dpkg-query", "-W", "-f=${db:Status-Status}", PACKAGE], capture_output=True, text=True
    )
    return result.stdout if result.returncode == 0 else "not-installed"


def apt_get(*arguments):
    """Runs apt-get as root, waiting for the package database if another
    install holds it."""
    command = [*as_root(), "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-y", "-q"]
    command += ["-o", "DPkg::Lock::Timeout=600", *arguments]
    try:
        return run(*command, timeout=900)
    except subprocess.CalledProcessError as failure:
        raise AssertionError(f"{' '.join(command)} failed:\n{failure.stdout}{failure.stderr}")


def user_path():
    """The PATH that Debian gives a user's login (root's lacks /usr/games)."""
    with open("/etc/login.defs") as f:
        found = re.search(r"^ENV_PATH\s+PATH=(\S+)", f.read(), re.M)
    return found.group(1) if found else "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


class AptInstall(unittest.TestCase):
    def setUp(self):
        if as_root() and subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode:
            self.skipTest("installing system-wide needs root or sudo without a password")
        if package_status() != "not-installed":
            self.skipTest(f"{PACKAGE} is already installed here; this test leaves it alone")
        work = tempfile.mkdtemp(prefix="zimbrello-apt-")
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        # apt reads the package as its own unprivileged user: it needs a path it may read.
        os.chmod(work, 0o755)
        self.deb = build_package(work)
        self.paths = [
            path
            for path, (mode, _, _) in list_entries(run("dpkg-deb", "-c", self.deb)).items()
            if not mode.startswith("d")
        ]

    def remove(self):
        if package_status() != "not-installed":
            apt_get("purge", PACKAGE)

    def test_installs_starts_from_the_menu_entry_and_removes_cleanly(self):
        self.addCleanup(self.remove)
        apt_get("install", "--no-install-recommends", self.deb)
        self.assertEqual(package_status(), "installed")
        missing = [path for path in self.paths if not os.path.lexists(path)]
        self.assertEqual(missing, [], "files of the package not installed")

        self.check_manual_page()
        self.check_start_from_the_menu_entry()

        apt_get("remove", PACKAGE)
        self.assertIn(package_status(), ("not-installed", "config-files"))
        self.remove()
        self.assertEqual(package_status(), "not-installed")
        left = [path for path in self.paths + list(OWN_FOLDERS) if os.path.lexists(path)]
        self.assertEqual(left, [], "left behind after removal")

    def check_manual_page(self):
        env = dict(os.environ, MANPAGER="cat", MANWIDTH="80", LC_ALL="C.UTF-8")
        where = run("man", "-w", "6", "zimbrello", env=env)
        self.assertEqual(where.strip(), "/usr/share/man/man6/zimbrello.6.gz")
        page = run("man", "6", "zimbrello", env=env)
        self.assertIn("zimbrello - fill the cups", page)

    def check_start_from_the_menu_entry(self):
        with open(DESKTOP_ENTRY) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        command = shutil.which(keys["Exec"].split()[0], path=user_path())
        self.assertEqual(command, os.environ["ZIMBRELLO_BIN"])
        xserver = harness.start_xserver(self)
        game = harness.GameDir(self)
        # Only the installed data can serve: none where the game is started.
        shutil.rmtree(game.data_path(""))
        game.start(xserver)
        game.find_window()
        game.wait_for_screen(harness.load_picture(INSTALLED_MENU), harness.TOLERANCE)
        game.request_close()
        result = game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))


if __name__ == "__main__":
    unittest.main()
