#pragma once

#include "game/output.h"

// What the game-over screen shows: its picture with the final score centred
// on it. The screen itself (its fade-in and its button) is the game-over
// screen's.
void drawGameOver(GameOutput& output, int score);
