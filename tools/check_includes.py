#!/usr/bin/env python3
"""Checks that every file under src/ includes only from its own layer or below.

The folders of src/ are the layers, bottom to top, each a library that links
only the ones below it. An include from a higher layer still compiles, and
the link catches it only in a program without that layer; this check catches
it at once. Every `#include "..."` is read, and each one that points to a
higher layer, or to a folder that is no layer, is printed as file:line, and
so is every include of Allegro's headers outside the platform layer, the one
layer that stands on Allegro; the exit status is then 1.

    tools/check_includes.py [SRC]    # SRC defaults to this checkout's src/
"""

import pathlib
import re
import sys

LAYERS = ["layout", "game", "platform", "screens", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
ALLEGRO_LAYER = "platform"
SOURCE_SUFFIXES = {".h", ".cpp"}


def problems_of_file(path, layer, shown):
    for number, line in enumerate(path.read_text().splitlines(), start=1):
        where = f"{shown}:{number}"
        any_include = ANY_INCLUDE.match(line)
        if any_include and any_include.group(1).startswith("allegro5/") and layer != ALLEGRO_LAYER:
            yield f'{where}: includes Allegro ("{any_include.group(1)}"), which only {ALLEGRO_LAYER} may'
            continue
        match = INCLUDE.match(line)
        if not match:
            continue
        header = match.group(1)
        target = header.split("/")[0]
        if target not in LAYERS:
            yield f'{where}: includes "{header}", which is in no layer folder'
        elif LAYERS.index(target) > LAYERS.index(layer):
            yield f'{where}: includes "{header}": {target} is a layer above {layer}'


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES:
            continue
        relative = path.relative_to(src)
        shown = pathlib.Path(src.name) / relative
        layer = relative.parts[0]
        if len(relative.parts) != 2 or layer not in LAYERS:
            yield f"{shown}: not directly in a layer folder ({', '.join(LAYERS)})"
            continue
        yield from problems_of_file(path, layer, shown)


def main():
    default = pathlib.Path(__file__).resolve().parent.parent / "src"
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default
    found = list(problems(src))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} found; the layers, bottom to top: {' < '.join(LAYERS)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
