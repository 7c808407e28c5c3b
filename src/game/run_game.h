#pragma once

#include "game/output.h"

// One game from its first fruit to the game-over screen. Answers true to go
// back to the menu, false when the window was closed.
bool runGame();

// The game-over picture with the final score centred on it.
void drawGameOver(GameOutput& output, int score);
