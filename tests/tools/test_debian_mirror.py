"""The mirror that the other release's tree and the source packages come from,
as read from apt sources of the kinds Debian machines have."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/debian_mirror"))
import debian_mirror  # noqa: E402

SECURITY_822 = """Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
"""


class MirrorTest(unittest.TestCase):
    def mirror(self, files, release="bookworm"):
        with tempfile.TemporaryDirectory() as sources:
            os.mkdir(os.path.join(sources, "sources.list.d"))
            for name, text in files.items():
                with open(os.path.join(sources, name), "w") as f:
                    f.write(text)
            return debian_mirror.mirror(release, sources)

    def test_the_source_of_the_release_is_found(self):
        # name, files, the mirror expected
        cases = [
            ("one-line, with options in brackets", {
                "sources.list": "# a comment\n"
                                "deb-src http://src.example/debian bookworm main\n"
                                "deb [arch=amd64 signed-by=/k.gpg] http://one.example/debian/ bookworm main contrib\n"
            }, "http://one.example/debian"),
            ("deb822, after the security archive and a disabled stanza", {
                "sources.list.d/debian.sources": SECURITY_822 + "\n"
                "Types: deb\nURIs: http://off.example/debian\nSuites: bookworm\nComponents: main\nEnabled: no\n\n"
                "Types: deb deb-src\nURIs: http://two.example/debian\nSuites: bookworm bookworm-updates\n"
                "Components: main\n"
            }, "http://two.example/debian"),
            ("the suite named stable, not by its codename", {
                "sources.list": "deb http://three.example/debian stable main\n",
            }, "http://three.example/debian"),
            ("the codename before a source named stable", {
                "sources.list": "deb http://other.example/apt stable main\n",
                "sources.list.d/debian.list": "deb http://four.example/debian bookworm main\n",
            }, "http://four.example/debian"),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.mirror(files), expected)

    def test_no_source_of_the_release(self):
        cases = [
            ("only updates and security", {"sources.list.d/debian.sources": SECURITY_822}),
            ("another release", {"sources.list": "deb http://a.example/debian trixie main\n"}),
            ("not the main component", {"sources.list": "deb http://b.example/apt bookworm stable\n"}),
            ("no sources at all", {}),
        ]
        for name, files in cases:
            with self.subTest(name):
                self.assertIsNone(self.mirror(files))


if __name__ == "__main__":
    unittest.main()
