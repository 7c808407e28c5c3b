#pragma once

#include <vector>

#include "screens/answers.h"

// Each screen, in a file of its own; screen_sequence.cpp goes from one to the
// next and brings each one in.

// menu.cpp: answers play, help or quit.
NextScreen runMenu();
const std::vector<Button>& menuButtons();

// help.cpp: answers menu or quit.
NextScreen runHelp();
const std::vector<Button>& helpButtons();

// game.cpp: one game, from its first fruit until it is lost (gameOver, with
// its final score) or left (menu, or quit on a window close).
NextScreen runGame(int& finalScore);

// game_over.cpp: the final score; answers menu or quit.
NextScreen runGameOver(int finalScore);
