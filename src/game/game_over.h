#pragma once

#include "game/output.h"

// What the game-over screen shows over its picture: the final score, centred.
// The screen itself (its picture, its fade-in and its button) is the
// game-over screen's.
void drawFinalScore(GameOutput& output, int score);
