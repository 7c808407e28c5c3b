"""The include check itself: it passes what the layers allow and names file and
line of everything else. Each case is a small src/ tree in a temporary folder."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_includes.py"
LAYERS = "layout < game < platform < screens < app"

# (what, {file under src/: its text}, the lines the check prints before its summary)
CASES = [
    ("own layer", {"game/fall.cpp": '#include "game/fall.h"\n'}, []),
    (
        "every layer below",
        {"app/main.cpp": "".join(f'#include "{layer}/x.h"\n' for layer in ["layout", "game", "platform", "screens"])},
        [],
    ),
    ("system headers", {"screens/game.cpp": "#include <vector>\n#include <cstdio>\n"}, []),
    ("Allegro in the platform", {"platform/fade.cpp": "#include <allegro5/allegro.h>\n"}, []),
    (
        "Allegro in every other layer, in either form",
        {
            "app/main.cpp": "#include <allegro5/allegro.h>\n",
            "screens/game.cpp": '#include "allegro5/allegro_audio.h"\n',
            "game/fall.h": " #  include <allegro5/allegro_font.h>\n",
            "layout/geometry.h": "#include <allegro5/allegro.h>\n",
        },
        [
            'src/app/main.cpp:1: includes Allegro ("allegro5/allegro.h"), which only platform may',
            'src/game/fall.h:1: includes Allegro ("allegro5/allegro_font.h"), which only platform may',
            'src/layout/geometry.h:1: includes Allegro ("allegro5/allegro.h"), which only platform may',
            'src/screens/game.cpp:1: includes Allegro ("allegro5/allegro_audio.h"), which only platform may',
        ],
    ),
    ("a commented-out include", {"game/fall.cpp": '// #include "screens/screens.h"\n'}, []),
    (
        "one layer up",
        {"game/fall.cpp": '#include "game/fall.h"\n\n#include "platform/fade.h"\n'},
        ['src/game/fall.cpp:3: includes "platform/fade.h": platform is a layer above game'],
    ),
    (
        "from the bottom to the top, indented",
        {"layout/geometry.h": '#pragma once\n  #  include "app/x.h"\n'},
        ['src/layout/geometry.h:2: includes "app/x.h": app is a layer above layout'],
    ),
    (
        "every upward include of every file",
        {
            "platform/fade.cpp": '#include "screens/screens.h"\n#include "app/y.h"\n',
            "screens/menu.cpp": '#include "app/z.h"\n',
        },
        [
            'src/platform/fade.cpp:1: includes "screens/screens.h": screens is a layer above platform',
            'src/platform/fade.cpp:2: includes "app/y.h": app is a layer above platform',
            'src/screens/menu.cpp:1: includes "app/z.h": app is a layer above screens',
        ],
    ),
    (
        "a header by its bare name",
        {"game/fall.cpp": '#include "fall.h"\n'},
        ['src/game/fall.cpp:1: includes "fall.h", which is in no layer folder'],
    ),
    (
        "a file outside the layers",
        {"tools/x.cpp": "", "game/deeper/y.h": ""},
        [
            "src/game/deeper/y.h: not directly in a layer folder "
            "(layout, game, platform, screens, app)",
            "src/tools/x.cpp: not directly in a layer folder (layout, game, platform, screens, app)",
        ],
    ),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, CHECKER, src], capture_output=True, text=True)


class IncludeCheck(unittest.TestCase):
    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what):
                result = check(files)
                self.assertEqual(result.returncode, 1 if expected else 0, result.stdout)
                summary = [f"{len(expected)} found; the layers, bottom to top: {LAYERS}"] if expected else []
                self.assertEqual(result.stdout.splitlines(), expected + summary)


if __name__ == "__main__":
    unittest.main()
