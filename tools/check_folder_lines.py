#!/usr/bin/env python3
"""Checks that the design page's tables name every folder a reader meets.

Every top-level folder of the checkout, every folder of src/ and tests/ and
every file of web/ must have its line: a row of a table of the page whose
first cell names it in backquotes, as `src/screens/` or `web/build.sh`. Build
folders (those holding a CMakeCache.txt) and .git are no part of the tree.
Each one without a line is printed; the exit status is then 1.

    tools/check_folder_lines.py [ROOT [PAGE]]    # defaults: this checkout, docs/design.md
"""

import pathlib
import re
import sys

FIRST_CELL = re.compile(r"^\|\s*([^|]*?)\s*\|")
NAMED = re.compile(r"`([^`]+)`")
LISTED_FOLDERS = ["src", "tests"]
LISTED_FILES = ["web"]


def is_tree_folder(path):
    return path.is_dir() and path.name != ".git" and not (path / "CMakeCache.txt").exists()


def expected_names(root):
    """Every folder and file that must have its line, as the page writes it."""
    names = []
    for top in sorted(p for p in root.iterdir() if is_tree_folder(p)):
        names.append(f"{top.name}/")
        if top.name in LISTED_FOLDERS:
            names += [f"{top.name}/{p.name}/" for p in sorted(top.iterdir()) if is_tree_folder(p)]
        if top.name in LISTED_FILES:
            names += [f"{top.name}/{p.name}" for p in sorted(top.iterdir()) if p.is_file()]
    return names


def named_in_tables(page_text):
    """The names in backquotes in the first cell of every table row."""
    names = set()
    for line in page_text.splitlines():
        cell = FIRST_CELL.match(line)
        if cell:
            names.update(NAMED.findall(cell.group(1)))
    return names


def missing(root, page):
    named = named_in_tables(page.read_text())
    return [name for name in expected_names(root) if name not in named]


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[1])
    page = pathlib.Path(argv[2]) if len(argv) > 2 else root / "docs" / "design.md"
    absent = missing(root, page)
    for name in absent:
        print(f"{page}: no line for {name}")
    if absent:
        print(f"{len(absent)} without a line in a table of {page}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
