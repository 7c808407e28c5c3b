"""Helpers of the tests of the Debian package."""

import os
import subprocess


def run(*command, timeout=300, **options):
    return subprocess.run(
        list(command), check=True, capture_output=True, text=True, timeout=timeout, **options
    ).stdout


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
