"""Installs the Debian package system-wide with apt, starts the game from its
menu entry under a private X server, opens its manual page, and removes it.

The package tested is always the one just built: a zimbrello installed before
is purged first, so that the install starts from nothing. The test removes its
own install even when it fails.

The paths come from tests/package/build_and_check.sh:
  ZIMBRELLO_DEB    the package, in a folder that apt's own user may read
and those of installed.py.
"""

import os
import shutil
import subprocess
import unittest

import installed
from package import list_entries, run

PACKAGE = "zimbrello"
# Where the package's own files live; nothing of them may stay after removal.
OWN_FOLDERS = ("/usr/lib/games/zimbrello", "/usr/share/games/zimbrello", "/usr/share/doc/zimbrello")


def as_root():
    return [] if os.geteuid() == 0 else ["sudo", "-n"]


def may_install():
    """Whether this user can install system-wide: as root, or with sudo that
    asks no password."""
    if os.geteuid() == 0:
        return True
    return shutil.which("sudo") is not None and subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0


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


class AptInstall(unittest.TestCase):
    def setUp(self):
        if not may_install():
            self.fail("installing system-wide needs root or sudo without a password")
        self.remove()
        self.deb = os.environ["ZIMBRELLO_DEB"]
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

        installed.check_manual_page(self)
        installed.check_menu_entry_command(self)
        installed.check_start_shows_the_menu_and_closes(self)

        apt_get("remove", PACKAGE)
        self.assertIn(package_status(), ("not-installed", "config-files"))
        self.remove()
        self.assertEqual(package_status(), "not-installed")
        left = [path for path in self.paths + list(OWN_FOLDERS) if os.path.lexists(path)]
        self.assertEqual(left, [], "left behind after removal")


if __name__ == "__main__":
    unittest.main()
