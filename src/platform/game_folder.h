#pragma once

// The folder the game reads data/ from becomes the working directory. On
// Debian and in the browser it already is (the launcher, the page), so the
// game stays where it was started (game_folder_working_directory.cpp); a
// Windows player starts the program from a shortcut or a prompt anywhere,
// so there it is the program's own folder (game_folder_windows.cpp).
void enterGameFolder();
