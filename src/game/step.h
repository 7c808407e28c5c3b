#pragma once

#include "game/game_state.h"
#include "game/input.h"
#include "game/output.h"
#include "game/random.h"

// One game step's own work, from drawing the background to the result
// animation, in its fixed order. Waiting for the event and everything after
// the drawing (mouse, fades, close, flip) belong to the screen loop.
void playStep(GameState& state, const GameInput& input, GameOutput& output, RandomSource& random);
