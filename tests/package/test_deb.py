"""Checks what the binary package built by dpkg-buildpackage declares and holds.

The paths come from tests/package/build_and_check.sh:
  ZIMBRELLO_DEB      the package
  ZIMBRELLO_SOURCE   the source tree it was built from
  ZIMBRELLO_VERSION  the project's version, as CMakeLists.txt gives it
"""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from package import list_entries, run

GAME = "/usr/lib/games/zimbrello/zimbrello"
LAUNCHER = "/usr/games/zimbrello"
DATA = "/usr/share/games/zimbrello/data"
APP_ID = "invalid.zimbrello.zimbrello"
DESKTOP_ENTRY = f"/usr/share/applications/{APP_ID}.desktop"
METAINFO = f"/usr/share/metainfo/{APP_ID}.metainfo.xml"
MANUAL_PAGE = "/usr/share/man/man6/zimbrello.6.gz"
DOC = "/usr/share/doc/zimbrello"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# The Allegro libraries the game runs on. The packages that hold them are
# named by the release the test runs on, as dpkg-shlibdeps names them: Debian 13
# renamed them (liballegro5.2t64, ...).
RUNTIME_LIBRARIES = (
    "liballegro.so.5.2",
    "liballegro_image.so.5.2",
    "liballegro_font.so.5.2",
    "liballegro_ttf.so.5.2",
    "liballegro_audio.so.5.2",
    "liballegro_acodec.so.5.2",
)
# The project has no web site, so its AppStream metadata names no homepage;
# AppStream 1.0 warns of that, and this warning alone is allowed.
APPSTREAM_ALLOWED = {"url-homepage-missing"}
DATA_SOURCE = os.path.join(os.environ["ZIMBRELLO_SOURCE"], "data")
FONT_LINKS = {
    "KOMIKAX_.ttf": "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
    "KOMIKAX_.LICENSE": "/usr/share/doc/fonts-leckerli-one/copyright",
}


def owner_packages(paths):
    """Maps each file to the installed package that owns it, with one dpkg query
    (a slow one) for all of them. dpkg may know a file under /lib or /usr/lib."""
    forms = {}
    for path in paths:
        for form in {path, os.path.realpath(path)}:
            forms[form] = path
            forms[form[len("/usr") :] if form.startswith("/usr/") else "/usr" + form] = path
    listing = subprocess.run(["dpkg", "-S", *forms], capture_output=True, text=True).stdout
    owners = {}
    for line in listing.splitlines():
        if line.startswith("diversion by "):
            continue
        package, found = line.split(": ", 1)
        if found in forms:
            owners[forms[found]] = package.split(":")[0]
    unowned = set(paths) - set(owners)
    if unowned:
        raise AssertionError(f"no installed package owns {sorted(unowned)}")
    return owners


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.deb = os.environ["ZIMBRELLO_DEB"]
        work = tempfile.mkdtemp(prefix="zimbrello-deb-")
        cls.addClassCleanup(shutil.rmtree, work, ignore_errors=True)
        cls.root = os.path.join(work, "root")
        run("dpkg-deb", "-x", cls.deb, cls.root)
        cls.entries = list_entries(run("dpkg-deb", "-c", cls.deb))

    def unpacked(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).rstrip("\n")

    def depends(self):
        return {re.split(r"[\s(]", d.strip())[0] for d in self.field("Depends").split(",")}

    def test_name_version_and_section(self):
        self.assertEqual(self.field("Package"), "zimbrello")
        self.assertEqual(self.field("Version"), os.environ["ZIMBRELLO_VERSION"])
        self.assertEqual(self.field("Section"), "games")
        self.assertRegex(self.field("Maintainer"), r"^\S.* <[^@ ]+@[^@ ]+>$")
        expected_name = f"zimbrello_{self.field('Version')}_{self.field('Architecture')}.deb"
        self.assertEqual(os.path.basename(self.deb), expected_name)

    def test_description_has_a_summary_and_a_long_text(self):
        summary, *body = self.field("Description").split("\n")
        self.assertTrue(summary.strip())
        self.assertLess(len(summary), 80)
        self.assertGreaterEqual(len(body), 2)
        for line in body:
            self.assertTrue(line.startswith(" ") and line.strip(), repr(line))

    def linked_libraries(self):
        """Maps each library the game names (NEEDED) to the file it loads here."""
        game = self.unpacked(GAME)
        needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", game))
        resolved = dict(re.findall(r"^\s*(\S+) => (/\S+)", run("ldd", game), re.M))
        self.assertTrue(needed)
        return {name: resolved[name] for name in needed}

    def test_depends_on_the_runtime_packages(self):
        linked = self.linked_libraries()
        missing = set(RUNTIME_LIBRARIES) - set(linked)
        self.assertFalse(missing, f"the game does not link {sorted(missing)}")
        owners = owner_packages([linked[name] for name in RUNTIME_LIBRARIES])
        self.assertLessEqual(set(owners.values()) | {"fonts-leckerli-one"}, self.depends())

    def test_every_library_the_game_links_comes_from_a_dependency(self):
        owners = owner_packages(list(self.linked_libraries().values()))
        missing = set(owners.values()) - self.depends()
        self.assertFalse(missing, f"linked but not in Depends: {sorted(missing)}")

    def test_game_and_launcher_are_executables(self):
        for path in (GAME, LAUNCHER):
            with self.subTest(path=path):
                mode, _, _ = self.entries[path]
                self.assertEqual(mode, "-rwxr-xr-x")

    def test_holds_every_data_file(self):
        expected = {}
        for folder, _, files in os.walk(DATA_SOURCE):
            for name in files:
                file = os.path.join(folder, name)
                relative = os.path.relpath(file, DATA_SOURCE)
                if relative not in FONT_LINKS:
                    expected[os.path.join(DATA, relative)] = os.path.getsize(file)
        self.assertTrue(expected, "no data files in the source tree")
        packaged = {
            path: size for path, (mode, size, _) in self.entries.items() if mode.startswith("-")
        }
        missing = sorted(path for path in expected if path not in packaged)
        self.assertFalse(missing, "data files missing from the package")
        changed = sorted(path for path, size in expected.items() if packaged[path] != size)
        self.assertFalse(changed, "data files of another size in the package")

    def test_font_and_licence_link_to_a_dependency(self):
        owners = owner_packages(FONT_LINKS.values())
        for name, target in FONT_LINKS.items():
            with self.subTest(name=name):
                mode, _, link = self.entries[os.path.join(DATA, name)]
                self.assertTrue(mode.startswith("l"))
                # Relative, as Debian wants links that stay within /usr.
                self.assertFalse(os.path.isabs(link), link)
                self.assertEqual(os.path.normpath(os.path.join(DATA, link)), target)
                self.assertIn(owners[target], self.depends())

    def test_icons_at_every_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = f"/usr/share/icons/hicolor/{size}x{size}/apps/zimbrello.png"
                self.assertTrue(path in self.entries, f"{path} is not in the package")
                self.assertEqual(png_size(self.unpacked(path)), (size, size))
        # At the window icon's own size, the desktop shows the very same picture.
        window_size = self.unpacked("/usr/share/icons/hicolor/64x64/apps/zimbrello.png")
        with open(window_size, "rb") as f:
            desktop_icon = f.read()
        with open(os.path.join(DATA_SOURCE, "bitmaps/icon.png"), "rb") as f:
            self.assertEqual(desktop_icon, f.read())

    def test_desktop_entry_is_valid_and_starts_the_launcher(self):
        path = self.unpacked(DESKTOP_ENTRY)
        validation = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        self.assertEqual(validation.returncode, 0, validation.stdout + validation.stderr)
        self.assertEqual(validation.stdout + validation.stderr, "")
        with open(path) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(keys["Name"], "Zimbrello")
        self.assertEqual(keys["Icon"], "zimbrello")
        self.assertIn("Game", keys["Categories"].split(";"))
        # Exec names the launcher, which the menu finds on the PATH in /usr/games.
        self.assertEqual(os.path.join("/usr/games", keys["Exec"]), LAUNCHER)
        # The game speaks Portuguese, and so does its menu entry.
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            for language in ("pt_BR", "pt"):
                with self.subTest(key=key, language=language):
                    self.assertTrue(keys.get(f"{key}[{language}]"))

    def test_appstream_metadata_is_valid_and_launches_the_desktop_entry(self):
        path = self.unpacked(METAINFO)
        result = subprocess.run(
            ["appstreamcli", "validate", "--no-net", path], capture_output=True, text=True
        )
        problems = set(re.findall(r"^[EW]: \S+ (\S+)", result.stdout, re.M))
        self.assertLessEqual(problems, APPSTREAM_ALLOWED, result.stdout + result.stderr)
        if not problems:
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(path) as f:
            text = f.read()
        self.assertIn(f"<id>{APP_ID}</id>", text)
        self.assertIn(f'<release version="{self.field("Version")}"', text)
        launchable = re.search(r'<launchable type="desktop-id">([^<]+)</launchable>', text)
        self.assertEqual(os.path.join("/usr/share/applications", launchable.group(1)), DESKTOP_ENTRY)
        self.assertIn(DESKTOP_ENTRY, self.entries)

    def test_manual_page_in_section_6_compressed_and_clean(self):
        mode, _, _ = self.entries[MANUAL_PAGE]
        self.assertEqual(mode, "-rw-r--r--")
        with open(self.unpacked(MANUAL_PAGE), "rb") as f:
            header = f.read(10)
        # gzip at its best compression (extra flags 2) and without a time stamp,
        # so that a rebuild gives the same file.
        self.assertEqual(header[:2], b"\x1f\x8b")
        self.assertEqual(header[4:8], bytes(4), "the compressed page holds a time stamp")
        self.assertEqual(header[8], 2)
        page = subprocess.run(
            ["man", "--warnings", "-l", self.unpacked(MANUAL_PAGE)],
            env=dict(os.environ, MANPAGER="cat", MANWIDTH="80", LC_ALL="C.UTF-8"),
            capture_output=True,
            text=True,
            timeout=60,
        )
        self.assertEqual((page.returncode, page.stderr), (0, ""))
        self.assertRegex(page.stdout, r"^ZIMBRELLO\(6\)")
        self.assertIn(f"Zimbrello {self.field('Version')}", page.stdout)
        self.assertIn("zimbrello - fill the cups", page.stdout)

    def test_copyright_states_the_licence_of_the_repository(self):
        with open(self.unpacked(DOC + "/copyright")) as f:
            copyright = f.read()
        self.assertTrue(copyright.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        with open(os.path.join(os.environ["ZIMBRELLO_SOURCE"], "LICENSE")) as f:
            licence = f.read()
        # The permission notice, in the copyright file's layout: indented, and
        # with a lone dot for an empty line.
        notice = licence[licence.index("Permission") : licence.index("SOFTWARE.\n") + 9]
        folded = "\n".join(" " + (line or ".") for line in notice.split("\n"))
        self.assertIn("License: MIT\n" + folded, copyright)

    def test_changelog_names_this_version_and_the_maintainer(self):
        with gzip.open(self.unpacked(DOC + "/changelog.gz"), "rt") as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], f"zimbrello ({self.field('Version')}) unstable; urgency=medium")
        trailer = next(line for line in lines if line.startswith(" -- "))
        self.assertTrue(trailer.startswith(f" -- {self.field('Maintainer')}  "), trailer)


if __name__ == "__main__":
    unittest.main()
