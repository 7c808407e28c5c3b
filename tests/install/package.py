"""Builds the Debian package with CPack, for the tests of the package.

The paths come from CTest:
  ZIMBRELLO_BUILD  the build tree, holding CPackConfig.cmake
  CPACK            the cpack program
"""

import glob
import os
import subprocess


def run(*command, timeout=300, **options):
    return subprocess.run(
        list(command), check=True, capture_output=True, text=True, timeout=timeout, **options
    ).stdout


def build_package(work):
    """Builds the package into the folder work and returns the path of the .deb."""
    config = os.path.join(os.environ["ZIMBRELLO_BUILD"], "CPackConfig.cmake")
    run(os.environ["CPACK"], "--config", config, "-B", work)
    packages = glob.glob(os.path.join(work, "zimbrello_*.deb"))
    if len(packages) != 1:
        raise AssertionError(f"expected one zimbrello_*.deb, found {packages}")
    return packages[0]


def list_entries(listing):
    """Maps each absolute path of a `dpkg-deb -c` listing to (mode string, size,
    link target or None)."""
    entries = {}
    for line in listing.splitlines():
        mode, _, size, _, _, name = line.split(None, 5)
        target = None
        if " -> " in name:
            name, target = name.split(" -> ", 1)
        entries[os.path.normpath(name.lstrip("."))] = (mode, int(size), target)
    return entries
