#pragma once

#include "game/game_state.h"

// Judges the column's cup when it is full: score, lives, speed and result
// animation by its number of matches; empties the cup and its order.
void evaluateCup(GameState& state, int column);
