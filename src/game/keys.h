#pragma once

#include "game/game_state.h"
#include "game/input.h"

// LEFT and RIGHT move the column and DOWN starts the fast drop, one key-down
// per release of some key; a key-up frees the latch and, for DOWN, ends the
// fast drop. A tick changes nothing.
void handleGameKey(GameState& state, const GameInput& input);
