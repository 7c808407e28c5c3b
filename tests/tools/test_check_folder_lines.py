"""The folder check itself: it passes a page whose tables name every folder it
must, and prints each one that has no line. Each case is a small tree with its
page in a temporary folder."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_folder_lines.py"

TREE = ["src/game/", "src/screens/", "tests/unit/", "tests/", "web/build.sh", "web/sw.js", "docs/"]
EVERY_LINE = """# Design
| Folder | What is there |
|---|---|
| `src/` | the code |
| `src/game/` | the rules |
| `src/screens/`, `tests/` | two in one cell |
| `tests/unit/` | unit tests |
| `web/` | the page |
| `web/build.sh`, `web/sw.js` | its scripts |
| `docs/` | this page |
"""

# (what, files or folders of the tree, the page, the names the check prints)
CASES = [
    ("every one named", TREE, EVERY_LINE, []),
    ("a top-level folder without a line", TREE + ["bench/run.sh"], EVERY_LINE, ["bench/"]),
    ("a folder of src/", TREE + ["src/app/main.cpp"], EVERY_LINE, ["src/app/"]),
    ("a folder of tests/", TREE + ["tests/install/"], EVERY_LINE, ["tests/install/"]),
    ("a file of web/", TREE + ["web/index.html"], EVERY_LINE, ["web/index.html"]),
    ("a folder deeper down needs none", TREE + ["src/game/more/", "web/icons/a.png"], EVERY_LINE, []),
    (
        "a name only in a sentence or a later cell is no line",
        TREE,
        EVERY_LINE.replace("| `tests/unit/` | unit tests |", "| unit tests | `tests/unit/` |")
        + "\nThe unit tests are in `tests/unit/`.\n",
        ["tests/unit/"],
    ),
    (
        "each one without a line, in the tree's order",
        TREE + ["cmake/", "src/platform/"],
        EVERY_LINE.replace("| `web/build.sh`, `web/sw.js` | its scripts |", ""),
        ["cmake/", "src/platform/", "web/build.sh", "web/sw.js"],
    ),
    ("a build folder and .git are no part of the tree", TREE + ["build/CMakeCache.txt", ".git/HEAD"], EVERY_LINE, []),
]


def make_tree(root, entries, page):
    for entry in entries:
        path = root / entry
        if entry.endswith("/"):
            path.mkdir(parents=True, exist_ok=True)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("")
    (root / "docs").mkdir(exist_ok=True)
    (root / "docs" / "design.md").write_text(page)


class FolderCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, entries, page, absent in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                make_tree(root, entries, page)
                result = subprocess.run(
                    [sys.executable, str(CHECKER), str(root)], capture_output=True, text=True
                )
                page_path = root / "docs" / "design.md"
                printed = [f"{page_path}: no line for {name}" for name in absent]
                if absent:
                    printed.append(f"{len(absent)} without a line in a table of {page_path}")
                self.assertEqual(result.stdout.splitlines(), printed)
                self.assertEqual(result.returncode, 1 if absent else 0)


if __name__ == "__main__":
    unittest.main()
