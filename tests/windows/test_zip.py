"""The zip a Windows player unpacks: one folder, Zimbrello/, holding the
program, every file of the game's data as a real file, the licences and how
to play; and a program that opens no console and needs no DLL that a bare
Windows lacks."""

import os
import re
import stat
import subprocess
import sys
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

FOLDER = "Zimbrello/"
# Beside data/: the program, the game's licence and how to play.
TOP_FILES = {"zimbrello.exe", "LICENSE.txt", "README.txt"}
# The DLLs that every Windows 10 and 11 has, part of the system: the program
# may import these and no other (compared without case, as Windows does).
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "opengl32.dll", "glu32.dll", "d3d9.dll",
    "dsound.dll", "dinput8.dll", "winmm.dll", "ole32.dll", "shell32.dll", "shlwapi.dll",
    "psapi.dll", "comdlg32.dll", "advapi32.dll", "msvcrt.dll",
}
GUI_SUBSYSTEM = "(Windows GUI)"


def data_files(folder):
    """Every file under folder, by its path relative to it, links followed."""
    found = {}
    for top, _, names in os.walk(folder, followlinks=True):
        for name in names:
            path = os.path.join(top, name)
            found[os.path.relpath(path, folder)] = path
    return found


class ZipTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zip = zipfile.ZipFile(harness.required_env("ZIMBRELLO_ZIP"))
        cls.addClassCleanup(cls.zip.close)
        cls.entries = [info for info in cls.zip.infolist() if not info.is_dir()]

    def test_every_file_is_inside_the_one_folder(self):
        outside = [info.filename for info in self.zip.infolist() if not info.filename.startswith(FOLDER)]
        self.assertEqual(outside, [])

    def test_the_program_licence_and_how_to_play_stand_beside_data(self):
        top = {info.filename[len(FOLDER):] for info in self.entries if "/" not in info.filename[len(FOLDER):]}
        self.assertEqual(top, TOP_FILES)

    def test_no_link_only_real_files(self):
        links = [info.filename for info in self.entries if stat.S_ISLNK(info.external_attr >> 16)]
        self.assertEqual(links, [])

    def test_data_is_the_games_data_byte_for_byte(self):
        # The Debian build's data/: the source tree's files and the font's
        # package files, linked under the game's names.
        expected = data_files(os.path.join(os.path.dirname(harness.required_env("ZIMBRELLO_DEBIAN_BIN")), "data"))
        prefix = FOLDER + "data/"
        held = {info.filename[len(prefix):]: info for info in self.entries if info.filename.startswith(prefix)}
        missing, extra = sorted(set(expected) - set(held)), sorted(set(held) - set(expected))
        self.assertEqual((missing, extra), ([], []), "files missing from the zip's data, and files extra")
        for name, path in expected.items():
            with self.subTest(name), open(path, "rb") as f:
                self.assertEqual(self.zip.read(held[name]), f.read())

    def test_data_holds_every_file_of_the_catalogue(self):
        names = {info.filename for info in self.entries}
        paths = [path for entry in harness.catalogue()["files"] for path in entry["paths"]]
        self.assertEqual([path for path in paths if FOLDER + "data/" + path not in names], [])


class ProgramTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = subprocess.run(
            [harness.required_env("OBJDUMP"), "-p", harness.required_env("ZIMBRELLO_BIN")],
            check=True, capture_output=True, text=True, timeout=60,
        ).stdout

    def test_a_gui_program_without_a_console(self):
        subsystem = re.findall(r"^Subsystem\s+\S+\s+(.*)$", self.headers, re.MULTILINE)
        self.assertEqual(subsystem, [GUI_SUBSYSTEM])

    def test_its_resources_hold_the_icon_and_the_name_and_version(self):
        with open(harness.required_env("ZIMBRELLO_BIN"), "rb") as f:
            program = f.read()
        icon = os.path.join(os.path.dirname(harness.required_env("ZIMBRELLO_DEBIAN_BIN")), "data", "bitmaps", "icon.png")
        with open(icon, "rb") as f:
            self.assertIn(f.read(), program)
        for field, value in [("ProductName", "Zimbrello"), ("FileDescription", "Zimbrello"),
                             ("OriginalFilename", "zimbrello.exe")]:
            with self.subTest(field):
                # A field's name and its value, each in UTF-16 and ended by a
                # zero character, padded to four bytes between them.
                pattern = re.escape((field + "\0").encode("utf-16-le")) + b"(?:\0\0)?" + \
                    re.escape((value + "\0").encode("utf-16-le"))
                self.assertRegex(program, pattern)

    def test_it_imports_only_windows_own_dlls(self):
        imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.headers)}
        self.assertIn("kernel32.dll", imported)  # the list was read
        self.assertEqual(imported - SYSTEM_DLLS, set())


if __name__ == "__main__":
    unittest.main()
