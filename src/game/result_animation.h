#pragma once

#include "game/game_state.h"
#include "game/output.h"

// A judged cup with matches shows its result over its column, cutting off one
// that still runs.
void startResultAnimation(GameState& state, int column, int matches);

// After the running animation's picture of this step is drawn: moves it on,
// rings at its first step and, after its last, ends it and, when the lives
// have run out, the game.
void advanceResultAnimation(GameState& state, GameOutput& output);
