#!/usr/bin/env python3
"""Lays out the page's files for publishing, so that every load uses one
build whole: the files of the build (the page's script, the game's script and
WebAssembly, the packed data and its loader) go into a folder named by their
content, which no other build shares; the page and the service worker, the
only files fetched by a fixed name, name that folder in place of @BUILD@.

  web/key_build.py STAGE SITE

STAGE holds every file side by side, as built; SITE is made anew.
"""

import hashlib
import os
import shutil
import sys

BUILD_FILES = ["play.js", "zimbrello.js", "zimbrello.wasm", "zimbrello-data.js", "zimbrello.data"]
# Files that name the build's folder.
NAMING_FILES = ["index.html", "sw.js"]
PLACEHOLDER = "@BUILD@"


def build_key(stage):
    """A name for the build, from the names and contents of its files."""
    digest = hashlib.sha256()
    for name in BUILD_FILES:
        with open(os.path.join(stage, name), "rb") as file:
            digest.update(name.encode() + b"\0" + file.read() + b"\0")
    return "build-" + digest.hexdigest()[:16]


def lay_out(stage, site):
    key = build_key(stage)
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(os.path.join(site, key))
    for name in sorted(os.listdir(stage)):
        source = os.path.join(stage, name)
        if name in BUILD_FILES:
            shutil.copyfile(source, os.path.join(site, key, name))
        elif name in NAMING_FILES:
            with open(source) as file:
                text = file.read()
            if PLACEHOLDER not in text:
                sys.exit(f"{source} does not name the build's folder ({PLACEHOLDER})")
            with open(os.path.join(site, name), "w") as file:
                file.write(text.replace(PLACEHOLDER, key))
        else:
            shutil.copyfile(source, os.path.join(site, name))
    return key


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    print(lay_out(*argv))


if __name__ == "__main__":
    main(sys.argv[1:])
