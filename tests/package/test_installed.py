"""The installed package's own tests, which autopkgtest runs against it
(debian/tests): the game starts from its launcher and closes when asked, and
its manual page and menu entry are in place. See installed.py for the paths
taken from the environment."""

import unittest

import installed


class ManualPageAndMenuEntry(unittest.TestCase):
    def test_manual_page_opens_in_section_6(self):
        installed.check_manual_page(self)

    def test_menu_entry_starts_the_launcher_on_the_path(self):
        installed.check_menu_entry_command(self)


class Game(unittest.TestCase):
    def test_starts_shows_the_menu_and_closes_with_status_0(self):
        installed.check_start_shows_the_menu_and_closes(self)


if __name__ == "__main__":
    unittest.main()
