"""The diagram check itself: it passes a folder whose pictures are drawn from
their sources as they are now, whatever their coordinates, and prints each
picture that is missing or says something else. Each case is a small docs/
folder in a temporary folder, its pictures drawn there with dot."""

import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_diagrams.py"

FLOW = 'digraph flow { menu -> game [label="play"]; game -> over; }\n'
LOOP = 'digraph loop { tick -> step [label="each 1/60 s"]; }\n'


def drawn(source):
    return subprocess.run(["dot", "-Tsvg"], input=source, capture_output=True, text=True, check=True).stdout


def moved(svg):
    """The same picture with every coordinate shifted, as another Graphviz
    release may lay it out."""
    return re.sub(r'(\b[xy]=")(-?[0-9.]+)', lambda m: f"{m[1]}{float(m[2]) + 3.5}", svg)


# (what, sources by name, pictures by name (None: drawn from the source as it
# is), the pictures the check prints and why)
CASES = [
    ("every picture current", {"flow": FLOW, "loop": LOOP}, {"flow": None, "loop": None}, []),
    ("laid out elsewhere, saying the same", {"flow": FLOW}, {"flow": moved(drawn(FLOW))}, []),
    ("a picture missing", {"flow": FLOW, "loop": LOOP}, {"flow": None}, [("loop", "missing")]),
    (
        "an edge's label changed in the source",
        {"flow": FLOW.replace('"play"', '"start"'), "loop": LOOP},
        {"flow": drawn(FLOW), "loop": None},
        [("flow", "stale")],
    ),
    ("a node added to the source", {"flow": FLOW.replace("over;", "over; over -> menu;")},
     {"flow": drawn(FLOW)}, [("flow", "stale")]),
    (
        "each one, in the order of their names",
        {"flow": FLOW, "loop": LOOP.replace("step", "draw")},
        {"loop": drawn(LOOP)},
        [("flow", "missing"), ("loop", "stale")],
    ),
    ("a picture without a source is left alone", {"flow": FLOW}, {"flow": None, "old": drawn(LOOP)}, []),
]


def printed_line(docs, name, why):
    picture = docs / f"{name}.svg"
    if why == "missing":
        return f"{picture}: missing; draw it from {name}.dot"
    return f"{picture}: not drawn from {name}.dot as it is now"


class DiagramCheckTest(unittest.TestCase):
    def test_cases(self):
        for what, sources, pictures, printed in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                docs = pathlib.Path(folder)
                for name, source in sources.items():
                    (docs / f"{name}.dot").write_text(source)
                for name, picture in pictures.items():
                    (docs / f"{name}.svg").write_text(picture or drawn(sources[name]))
                result = subprocess.run(
                    [sys.executable, str(CHECKER), str(docs)], capture_output=True, text=True
                )
                expected = [printed_line(docs, name, why) for name, why in printed]
                self.assertEqual(result.stdout.splitlines(), expected)
                self.assertEqual(result.returncode, 1 if printed else 0)


if __name__ == "__main__":
    unittest.main()
