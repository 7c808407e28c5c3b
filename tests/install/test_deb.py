"""Builds the Debian package with CPack and checks what it declares and holds.

The paths come from CTest:
  ZIMBRELLO_BUILD    the build tree, holding CPackConfig.cmake
  ZIMBRELLO_DATA     the source data/ directory
  ZIMBRELLO_VERSION  the project's version
  CPACK              the cpack program
"""

import glob
import os
import re
import shutil
import subprocess
import tempfile
import unittest

GAME = "/usr/lib/games/zimbrello/zimbrello"
LAUNCHER = "/usr/games/zimbrello"
DATA = "/usr/share/games/zimbrello/data"
DESKTOP_ENTRY = "/usr/share/applications/zimbrello.desktop"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
RUNTIME_PACKAGES = (
    "liballegro5.2",
    "liballegro-image5.2",
    "liballegro-ttf5.2",
    "liballegro-audio5.2",
    "liballegro-acodec5.2",
    "fonts-leckerli-one",
)
FONT_LINKS = {
    "KOMIKAX_.ttf": "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
    "KOMIKAX_.LICENSE": "/usr/share/doc/fonts-leckerli-one/copyright",
}


def run(*command, **options):
    return subprocess.run(
        list(command), check=True, capture_output=True, text=True, timeout=300, **options
    ).stdout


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
        cls.work = tempfile.mkdtemp(prefix="zimbrello-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        build = os.environ["ZIMBRELLO_BUILD"]
        config = os.path.join(build, "CPackConfig.cmake")
        run(os.environ["CPACK"], "--config", config, "-B", cls.work)
        packages = glob.glob(os.path.join(cls.work, "zimbrello_*.deb"))
        if len(packages) != 1:
            raise AssertionError(f"expected one zimbrello_*.deb, found {packages}")
        cls.deb = packages[0]
        cls.root = os.path.join(cls.work, "root")
        run("dpkg-deb", "-x", cls.deb, cls.root)
        cls.entries = cls.list_entries(run("dpkg-deb", "-c", cls.deb))

    @staticmethod
    def list_entries(listing):
        """Maps each absolute path in the package to (mode string, size, link target or None)."""
        entries = {}
        for line in listing.splitlines():
            mode, _, size, _, _, name = line.split(None, 5)
            target = None
            if " -> " in name:
                name, target = name.split(" -> ", 1)
            entries[os.path.normpath(name.lstrip("."))] = (mode, int(size), target)
        return entries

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

    def test_depends_on_the_runtime_packages(self):
        self.assertLessEqual(set(RUNTIME_PACKAGES), self.depends())

    def test_every_library_the_game_links_comes_from_a_dependency(self):
        game = os.path.join(self.root, GAME.lstrip("/"))
        needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", game))
        resolved = dict(re.findall(r"^\s*(\S+) => (/\S+)", run("ldd", game), re.M))
        self.assertTrue(needed)
        owners = owner_packages([resolved[name] for name in needed])
        missing = set(owners.values()) - self.depends()
        self.assertFalse(missing, f"linked but not in Depends: {sorted(missing)}")

    def test_game_and_launcher_are_executables(self):
        for path in (GAME, LAUNCHER):
            with self.subTest(path=path):
                mode, _, _ = self.entries[path]
                self.assertEqual(mode, "-rwxr-xr-x")

    def test_holds_every_data_file(self):
        source = os.environ["ZIMBRELLO_DATA"]
        expected = {}
        for folder, _, files in os.walk(source):
            for name in files:
                file = os.path.join(folder, name)
                relative = os.path.relpath(file, source)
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
                self.assertEqual(link, target)
                self.assertIn(owners[target], self.depends())

    def test_icons_at_every_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = f"/usr/share/icons/hicolor/{size}x{size}/apps/zimbrello.png"
                self.assertTrue(path in self.entries, f"{path} is not in the package")
                self.assertEqual(png_size(os.path.join(self.root, path.lstrip("/"))), (size, size))
        # At the window icon's own size, the desktop shows the very same picture.
        window_size = os.path.join(self.root, "usr/share/icons/hicolor/64x64/apps/zimbrello.png")
        with open(window_size, "rb") as f:
            desktop_icon = f.read()
        with open(os.path.join(os.environ["ZIMBRELLO_DATA"], "bitmaps/icon.png"), "rb") as f:
            self.assertEqual(desktop_icon, f.read())

    def test_desktop_entry_is_valid_and_starts_the_launcher(self):
        path = os.path.join(self.root, DESKTOP_ENTRY.lstrip("/"))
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


if __name__ == "__main__":
    unittest.main()
