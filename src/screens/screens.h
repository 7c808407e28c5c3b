#pragma once

#include "screens/answers.h"

// Every screen, each in a file of its own with its entrance, its buttons and
// how it runs; screen_sequence.cpp brings each one in and goes to the next.
// Adding a screen is its file and its line here.

extern const ScreenKind menuScreen;      // menu.cpp: answers the game, the help or quit
extern const ScreenKind helpScreen;      // help.cpp: answers the menu or quit
extern const ScreenKind gameScreen;      // game.cpp: answers the game-over screen, the menu or quit
extern const ScreenKind gameOverScreen;  // game_over.cpp: answers the menu or quit

// picture_screen.cpp: runs a picture screen, its picture alone or with the
// final score over it.
NextScreen runPictureScreen(const ScreenKind& screen, int& finalScore);
NextScreen runPictureScreenWithFinalScore(const ScreenKind& screen, int& finalScore);
