#!/usr/bin/env python3
"""Checks that every diagram of docs/ is drawn from its source as it is now.

Each docs/NAME.dot is drawn into docs/NAME.svg with Graphviz's dot
(`cmake --build build --target diagrams`). Graphviz releases lay a graph out a
little differently, so the check compares what the pictures say, not their
coordinates: the titles of the nodes and edges and every text, drawn afresh
from the source and read from the picture in the tree. A picture that differs,
or is missing, is printed; the exit status is then 1.

    tools/check_diagrams.py [DOCS]    # DOCS defaults to this checkout's docs/
"""

import html
import pathlib
import re
import subprocess
import sys

SAYS = re.compile(r"<(title|text)\b[^>]*>([^<]*)</\1>")


def what_it_says(svg):
    return sorted((tag, html.unescape(text)) for tag, text in SAYS.findall(svg))


def drawn(source):
    return subprocess.run(["dot", "-Tsvg", str(source)], capture_output=True, text=True, check=True).stdout


def stale(docs):
    for source in sorted(docs.glob("*.dot")):
        picture = source.with_suffix(".svg")
        if not picture.exists():
            yield f"{picture}: missing; draw it from {source.name}"
        elif what_it_says(picture.read_text()) != what_it_says(drawn(source)):
            yield f"{picture}: not drawn from {source.name} as it is now"


def main(argv):
    docs = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[1] / "docs")
    problems = list(stale(docs))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
