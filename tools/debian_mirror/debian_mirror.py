#!/usr/bin/env python3
"""Prints the address of the Debian mirror that this machine installs its own
release from, read from its apt sources (one-line .list files and deb822
.sources files alike). That mirror serves the other supported release and the
source packages too. Exits with 1 and a message when no source serves it.

A source serves the release when it is a binary source ("deb") of the main
component whose suite is the release's codename or one of Debian's names for
a release (stable, oldstable...); updates, backports and security suites are
other archives and are not taken.
"""

import glob
import os
import sys

SOURCES = "/etc/apt"
RELEASE_NAMES = {"stable", "oldstable", "oldoldstable", "testing", "unstable", "sid"}


def codename():
    with open("/etc/os-release") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key == "VERSION_CODENAME":
                return value.strip('"')
    return ""


def one_line_entries(text):
    """(types, uris, suites, components) of each line of a .list file."""
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if words and words[1:] and words[1].startswith("["):
            # Options in brackets, which may hold spaces: "[arch=amd64 signed-by=...]".
            while words[1:] and not words[1].endswith("]"):
                del words[1]
            del words[1]
        if len(words) >= 4:
            yield [words[0]], [words[1]], [words[2]], words[3:]


def deb822_entries(text):
    """(types, uris, suites, components) of each enabled stanza of a .sources file."""
    for stanza in text.split("\n\n"):
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0].isspace() and key:
                fields[key] += " " + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if fields.get("enabled", "yes").lower() == "no":
            continue
        yield tuple(fields.get(name, "").split() for name in ("types", "uris", "suites", "components"))


def entries(sources):
    lists = [f"{sources}/sources.list"] + sorted(glob.glob(f"{sources}/sources.list.d/*.list"))
    for path in lists:
        if os.path.isfile(path):
            with open(path) as f:
                yield from one_line_entries(f.read())
    for path in sorted(glob.glob(f"{sources}/sources.list.d/*.sources")):
        with open(path) as f:
            yield from deb822_entries(f.read())


def mirror(release, sources=SOURCES):
    """The first source of the release's main component named by its codename,
    or else by one of Debian's names for a release; None if there is none."""
    serving = [(uris[0], suites) for types, uris, suites, components in entries(sources)
               if "deb" in types and "main" in components and uris]
    for names in ({release}, RELEASE_NAMES):
        for uri, suites in serving:
            if names.intersection(suites):
                return uri.rstrip("/")
    return None


def main():
    release = codename()
    found = mirror(release)
    if not found:
        print(f"no apt source of this machine serves Debian {release or '(unknown)'}: "
              f"add one for its main component to {SOURCES}/sources.list.d", file=sys.stderr)
        return 1
    print(found)
    return 0


if __name__ == "__main__":
    sys.exit(main())
