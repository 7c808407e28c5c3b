"""Installs the game into a staging DESTDIR and starts it through the installed
launcher under a private X server, from a working directory without data/.

The paths come from CTest:
  CMAKE            the cmake program
  ZIMBRELLO_BUILD  the build tree to install from
  ZIMBRELLO_STAGE  the DESTDIR, emptied and filled by this test
  ZIMBRELLO_BIN    the installed launcher inside the DESTDIR
  ZIMBRELLO_DATA   the installed data/ inside the DESTDIR
  CLOSE_WINDOW     the helper that sends a window-close request
"""

import os
import shutil
import subprocess
import tempfile
import unittest

import harness

# As in the menu tests: JPEG decoders may round a level differently.


class InstalledLauncher(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        stage = os.environ["ZIMBRELLO_STAGE"]
        shutil.rmtree(stage, ignore_errors=True)
        subprocess.run(
            [os.environ["CMAKE"], "--install", os.environ["ZIMBRELLO_BUILD"]],
            env=dict(os.environ, DESTDIR=stage),
            check=True,
            capture_output=True,
            timeout=300,
        )
        cls.launcher = os.environ["ZIMBRELLO_BIN"]
        menu = os.path.join(os.environ["ZIMBRELLO_DATA"], "bitmaps/menu.jpg")
        cls.menu = harness.load_picture(menu)
        cls.xserver = harness.start_xserver_for_class(cls)

    def test_menu_appears_and_a_close_request_ends_with_status_0(self):
        game = harness.GameDir(self)
        # Only the launcher can lead the game to its data: none where it starts.
        shutil.rmtree(game.data_path(""))
        game.start(self.xserver)
        game.find_window()
        game.wait_for_screen(self.menu, harness.TOLERANCE)
        game.request_close()
        result = game.wait_exit()
        self.assertEqual((result.stdout, result.stderr, result.status), ("", "", 0))

    def test_a_start_up_failure_status_comes_through(self):
        # With no display to open, the game ends with -1, which the shell sees as 255.
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        with tempfile.TemporaryDirectory() as elsewhere:
            result = subprocess.run(
                [self.launcher], cwd=elsewhere, env=env, capture_output=True, text=True, timeout=60
            )
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stderr.splitlines()[-1:], ["failed to create display!"])


if __name__ == "__main__":
    unittest.main()
